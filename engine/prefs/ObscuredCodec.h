#pragma once

#include "engine/prefs/HmacSha256.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Turns an obscured int into what the file holds (masked value and tag) and back, refusing rows
// that were not written with the same secret for the same key.
class ObscuredCodec {
public:
    struct Sealed {
        std::uint64_t nonce = 0;
        std::uint32_t masked = 0;
        HmacSha256::Tag tag{};
    };

    explicit ObscuredCodec(std::string_view secret);

    // Nothing when libcrypto fails (logged); the caller must then write nothing.
    std::optional<Sealed> Seal(std::string_view key, std::int32_t value, std::uint64_t nonce) const;
    // The value, or nothing when the tag does not match the key, nonce and masked value.
    std::optional<std::int32_t> Unseal(std::string_view key, const Sealed& sealed) const;

private:
    std::optional<std::uint32_t> Keystream(std::string_view key, std::uint64_t nonce) const;
    std::optional<HmacSha256::Tag> Tag(std::string_view key, std::uint64_t nonce,
                                       std::uint32_t masked) const;

    // Empty when the secret could not be split, and then every seal and unseal fails.
    std::optional<HmacSha256> streamKey_;
    std::optional<HmacSha256> tagKey_;
};

}  // namespace engine
