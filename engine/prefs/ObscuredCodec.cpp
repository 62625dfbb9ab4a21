/*
 * Masks an int by XOR with a keystream derived from its key name and nonce, then tags the masked
 * result; reading back checks the tag before it unmasks. The constructor derives two separate HMAC
 * keys from the secret, one for masks and one for tags. The nonce comes from the caller and
 * travels in the sealed row, since the same one is needed to rebuild the mask. A failure at any
 * step comes out as an empty optional.
 */
#include "engine/prefs/ObscuredCodec.h"

#include <string>

namespace engine {
namespace {

// Labels that split the one secret into a masking key and a tagging key, so that neither use
// can reveal anything about the other.
constexpr std::string_view kStreamLabel = "glubbara obscured prefs: keystream";
constexpr std::string_view kTagLabel = "glubbara obscured prefs: tag";

// The view borrows the tag's bytes, so the tag must outlive it.
std::string_view AsText(const HmacSha256::Tag& tag) {
    return std::string_view(reinterpret_cast<const char*>(tag.data()), tag.size());
}

// Writes the lowest `bytes` bytes, highest first, so the signed message is the same on any
// machine: 258 in 4 bytes is 0, 0, 1, 2.
void AppendBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

ObscuredCodec::ObscuredCodec(std::string_view secret) {
    const HmacSha256 master(secret);
    std::optional<HmacSha256::Tag> streamKey = master.Sign(kStreamLabel);
    std::optional<HmacSha256::Tag> tagKey = master.Sign(kTagLabel);
    // Both keys are set or neither, so a codec never masks without being able to tag.
    if (streamKey && tagKey) {
        streamKey_.emplace(AsText(*streamKey));
        tagKey_.emplace(AsText(*tagKey));
    }
}

std::optional<ObscuredCodec::Sealed> ObscuredCodec::Seal(std::string_view key, std::int32_t value,
                                                         std::uint64_t nonce) const {
    // The caller must not repeat a nonce for the same key: the mask depends on these two alone, so
    // it would repeat as well.
    std::optional<std::uint32_t> mask = Keystream(key, nonce);
    if (!mask) {
        return std::nullopt;
    }
    Sealed sealed;
    sealed.nonce = nonce;
    // The cast to unsigned keeps the bit pattern, so negatives survive the round trip: -1 is
    // masked as 0xffffffff.
    sealed.masked = static_cast<std::uint32_t>(value) ^ *mask;
    std::optional<HmacSha256::Tag> tag = Tag(key, nonce, sealed.masked);
    if (!tag) {
        return std::nullopt;
    }
    sealed.tag = *tag;
    return sealed;
}

std::optional<std::int32_t> ObscuredCodec::Unseal(std::string_view key,
                                                  const Sealed& sealed) const {
    // The tag covers the masked value, so it can be checked without unmasking; a row copied to
    // another key fails here because the key name is signed too.
    std::optional<HmacSha256::Tag> expected = Tag(key, sealed.nonce, sealed.masked);
    if (!expected || !HmacSha256::Equal(*expected, sealed.tag)) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> mask = Keystream(key, sealed.nonce);
    if (!mask) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(sealed.masked ^ *mask);
}

std::optional<std::uint32_t> ObscuredCodec::Keystream(std::string_view key,
                                                      std::uint64_t nonce) const {
    if (!streamKey_) {
        return std::nullopt;
    }
    // A fresh nonce per write gives a fresh mask, so equal values do not look equal on disk.
    std::string message;
    message.reserve(8 + key.size());
    // The nonce has a fixed width and comes first, so the key name needs no length before it.
    AppendBigEndian(message, nonce, 8);
    message.append(key);
    std::optional<HmacSha256::Tag> block = streamKey_->Sign(message);
    if (!block) {
        return std::nullopt;
    }
    const HmacSha256::Tag& b = *block;
    // The first four of the 32 tag bytes make the mask, high byte first; changing this order would
    // make stored values decode wrongly although their tags still match.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

std::optional<HmacSha256::Tag> ObscuredCodec::Tag(std::string_view key, std::uint64_t nonce,
                                                  std::uint32_t masked) const {
    if (!tagKey_) {
        return std::nullopt;
    }
    // The key's length comes first so that no other (key, nonce, value) spells the same bytes.
    std::string message;
    message.reserve(4 + key.size() + 8 + 4);
    // This layout is part of the stored format: any change to field order or width makes existing
    // rows fail Unseal.
    AppendBigEndian(message, key.size(), 4);
    message.append(key);
    AppendBigEndian(message, nonce, 8);
    AppendBigEndian(message, masked, 4);
    return tagKey_->Sign(message);
}

}  // namespace engine
