#include "engine/prefs/ObscuredCodec.h"

#include <string>

namespace engine {
namespace {

// Labels that split the one secret into a masking key and a tagging key, so that neither use
// can reveal anything about the other.
constexpr std::string_view kStreamLabel = "glubbara obscured prefs: keystream";
constexpr std::string_view kTagLabel = "glubbara obscured prefs: tag";

std::string SubKey(std::string_view secret, std::string_view label) {
    Sha256::Digest digest = HmacSha256::Compute(secret, label);
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

void AppendBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

ObscuredCodec::ObscuredCodec(std::string_view secret)
    : streamKey_(SubKey(secret, kStreamLabel)), tagKey_(SubKey(secret, kTagLabel)) {}

ObscuredCodec::Sealed ObscuredCodec::Seal(std::string_view key, std::int32_t value,
                                          std::uint64_t nonce) const {
    Sealed sealed;
    sealed.nonce = nonce;
    sealed.masked = static_cast<std::uint32_t>(value) ^ Keystream(key, nonce);
    sealed.tag = Tag(key, nonce, sealed.masked);
    return sealed;
}

std::optional<std::int32_t> ObscuredCodec::Unseal(std::string_view key,
                                                  const Sealed& sealed) const {
    Sha256::Digest expected = Tag(key, sealed.nonce, sealed.masked);
    // Compare every byte whatever the first mismatch, out of habit for tags.
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        difference |= expected[i] ^ sealed.tag[i];
    }
    if (difference != 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(sealed.masked ^ Keystream(key, sealed.nonce));
}

std::uint32_t ObscuredCodec::Keystream(std::string_view key, std::uint64_t nonce) const {
    // A fresh nonce per write gives a fresh mask, so equal values do not look equal on disk.
    std::string message;
    message.reserve(8 + key.size());
    AppendBigEndian(message, nonce, 8);
    message.append(key);
    Sha256::Digest block = streamKey_.Sign(message);
    return (std::uint32_t{block[0]} << 24) | (std::uint32_t{block[1]} << 16) |
           (std::uint32_t{block[2]} << 8) | std::uint32_t{block[3]};
}

Sha256::Digest ObscuredCodec::Tag(std::string_view key, std::uint64_t nonce,
                                  std::uint32_t masked) const {
    // The key's length comes first so that no other (key, nonce, value) spells the same bytes.
    std::string message;
    message.reserve(4 + key.size() + 8 + 4);
    AppendBigEndian(message, key.size(), 4);
    message.append(key);
    AppendBigEndian(message, nonce, 8);
    AppendBigEndian(message, masked, 4);
    return tagKey_.Sign(message);
}

}  // namespace engine
