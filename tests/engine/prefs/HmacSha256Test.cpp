/*
 * Checks HmacSha256 against known tags, then that one keyed object can sign repeatedly and that
 * Equal notices a single changed bit. Tags are compared as lower-case hex, so a mismatch prints in
 * readable form. FromHex goes the other way and builds a key from hex digits.
 */
#include "engine/prefs/HmacSha256.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <iterator>
#include <string>

namespace engine {
namespace {

// Takes two digits at a time, so "0102" gives the bytes 1 and 2. An odd last digit is dropped, and
// a pair that does not start with a hex digit makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

std::string Hex(const std::optional<HmacSha256::Tag>& tag) {
    if (!tag) {
        // A failed signing turns into text that no expected tag equals, so the comparison fails
        // without reading an empty optional.
        return "(no tag)";
    }
    std::string hex;
    for (std::uint8_t byte : *tag) {
        // Padding to two digits keeps the length fixed: byte 5 becomes "05".
        fmt::format_to(std::back_inserter(hex), "{:02x}", byte);
    }
    return hex;
}

// Key and data are std::string because they may contain NUL bytes, which a C string would cut
// short; the tag is plain hex text.
struct HmacCase {
    std::string key;
    std::string data;
    const char* tag;
};

// The published vectors, then what the wrapper itself must get right: a key of exactly one
// block, an empty key or message (a view with no data pointer), and NULs inside both (views go
// in with their length, never as C strings).
TEST(HmacSha256Test, MatchesRfc4231Vectors) {
    // 131 bytes is more than SHA-256's 64-byte block, so HMAC hashes this key before using it.
    const std::string longKey(131, '\xaa');
    const HmacCase cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // Test case 5 only publishes the first 128 bits; this is the full tag.
        {std::string(20, '\x0c'), "Test With Truncation",
         "a3b6167473100ee06e0c796c2955552bfa6f7c0a6a8aef8b93f860aab0cd20c5"},
        {longKey, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {longKey,
         "This is a test using a larger than block-size key and a larger than block-size data. "
         "The key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {std::string(64, 'k'), "x",
         "f91c4c403625fb06910ef93999265bbd2d62baeaec6ff36455498cc124fe3e66"},
        {"", "x", "4cbc96099a6467ce002461f10549b4898265ebe6188b45efacc44293516e62c4"},
        {"Jefe", "", "923598ca6d64af2a5dba79dcd021a8a0fe5c5f557519adaaf0ad532d4506dd30"},
        {std::string("k\0ey", 4), std::string("a\0b", 3),
         "473c3caca4dd4266f1a76d83b29f4664b69877a6ef098fa765f0103a1e2f69ae"},
    };
    for (const HmacCase& c : cases) {
        // The size identifies the row on failure, as keys may hold unprintable bytes.
        EXPECT_EQ(Hex(HmacSha256(c.key).Sign(c.data)), c.tag)
            << "key of " << c.key.size() << " bytes";
    }
}

TEST(HmacSha256Test, OneKeyedObjectSignsManyMessagesIndependently) {
    const HmacSha256 keyed("Jefe");
    EXPECT_EQ(Hex(keyed.Sign("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A different message in between would spoil the next tag if signing left anything behind in
    // the keyed object.
    EXPECT_TRUE(keyed.Sign("something else in between").has_value());
    EXPECT_EQ(Hex(keyed.Sign("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(HmacSha256Test, EqualSeesADifferenceInAnyByte) {
    const HmacSha256::Tag tag = *HmacSha256("Jefe").Sign("what do ya want for nothing?");
    EXPECT_TRUE(HmacSha256::Equal(tag, tag));
    // Tries the first, a middle and the last byte, so a comparison that stops early or starts late
    // is caught.
    for (std::size_t byte : {std::size_t{0}, std::size_t{16}, tag.size() - 1}) {
        HmacSha256::Tag changed = tag;
        changed[byte] ^= 0x01;
        EXPECT_FALSE(HmacSha256::Equal(tag, changed)) << "byte " << byte;
        // Both argument orders are tried, since the answer must not depend on which tag comes
        // first.
        EXPECT_FALSE(HmacSha256::Equal(changed, tag)) << "byte " << byte;
    }
}

}  // namespace
}  // namespace engine
