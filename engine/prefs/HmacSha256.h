#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct evp_mac_ctx_st;

namespace engine {

// HMAC-SHA-256 under one key, on libcrypto; keyed once, so a tag costs no key schedule.
class HmacSha256 {
public:
    using Tag = std::array<std::uint8_t, 32>;

    explicit HmacSha256(std::string_view key);
    ~HmacSha256();
    HmacSha256(const HmacSha256&) = delete;
    HmacSha256& operator=(const HmacSha256&) = delete;

    // The tag of `message`, or nothing (logged) when libcrypto fails. Safe from several threads.
    std::optional<Tag> Sign(std::string_view message) const;

    // Tag equality in a time that does not tell where two tags differ.
    static bool Equal(const Tag& a, const Tag& b);

private:
    evp_mac_ctx_st* keyed_ = nullptr;  // null when the key could not be set
};

}  // namespace engine
