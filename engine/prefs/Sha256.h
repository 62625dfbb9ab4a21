#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 (FIPS 180-4), fed in pieces; the obscured store's tags are built on it.
class Sha256 {
public:
    static constexpr std::size_t kBlockSize = 64;
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();

    void Update(std::string_view bytes);
    // Pads and returns the digest; the object must not be fed again afterwards.
    Digest Finish();

    static Digest Hash(std::string_view bytes);
    static std::string ToHex(const Digest& digest);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, kBlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace engine
