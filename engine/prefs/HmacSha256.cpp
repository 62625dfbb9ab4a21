#include "engine/prefs/HmacSha256.h"

#include <algorithm>
#include <array>

namespace engine {

HmacSha256::HmacSha256(std::string_view key) {
    std::array<std::uint8_t, Sha256::kBlockSize> block{};
    if (key.size() > Sha256::kBlockSize) {
        Sha256::Digest hashed = Sha256::Hash(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }

    // Both padded keys fill exactly one block, so the two states can be absorbed once here and
    // copied for every message.
    std::array<char, Sha256::kBlockSize> innerPad;
    std::array<char, Sha256::kBlockSize> outerPad;
    for (std::size_t i = 0; i < block.size(); ++i) {
        innerPad[i] = static_cast<char>(block[i] ^ 0x36);
        outerPad[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    inner_.Update(std::string_view(innerPad.data(), innerPad.size()));
    outer_.Update(std::string_view(outerPad.data(), outerPad.size()));
}

Sha256::Digest HmacSha256::Sign(std::string_view message) const {
    Sha256 inner = inner_;
    inner.Update(message);
    Sha256::Digest innerDigest = inner.Finish();

    Sha256 outer = outer_;
    outer.Update(
        std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return outer.Finish();
}

Sha256::Digest HmacSha256::Compute(std::string_view key, std::string_view message) {
    return HmacSha256(key).Sign(message);
}

}  // namespace engine
