/*
 * Checks the SHA-256 and HMAC-SHA-256 code against known digests and against itself. Fixed
 * messages go through the one-call Hash and Compute, and the results are compared as lowercase
 * hex. The piecewise path, Update then Finish, is compared with Hash instead, so it leans on the
 * table test for Hash being right. The last test signs several messages with one keyed object to
 * show that a message leaves no trace in the next tag.
 */
#include "engine/prefs/HmacSha256.h"
#include "engine/prefs/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Turns each pair of hex digits into one byte, so "19" becomes the byte 0x19. The result is raw
// bytes and may hold zeros. A pair that does not begin with a number in base 16, such as "zz",
// makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    // Testing i + 1 keeps substr on whole pairs: "abc" gives the single byte 0xab and the odd
    // digit is dropped. It also copes with empty input, where size() - 1 would wrap around to a
    // huge value.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// The message is a std::string, so a row can be built from a repeat count; the digest is 64
// lowercase hex digits.
struct HashCase {
    std::string message;
    const char* digest;
};

// FIPS 180-2 examples, then lengths on each side of the padding boundaries (55/56 bytes leave
// just room or no room for the length; 64, 119, 120 and 128 end or straddle blocks).
const HashCase kHashCases[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
     "opqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
    {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    {std::string(128, 'a'), "6836cf13bac400e9105071cd6af47084dfacad4e5e302c94bfed24e013afb73e"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

// A failure reports the length and not the message, since one message is a million bytes long.
TEST(Sha256Test, MatchesStandardVectors) {
    for (const HashCase& c : kHashCases) {
        EXPECT_EQ(Sha256::ToHex(Sha256::Hash(c.message)), c.digest)
            << "message of " << c.message.size() << " bytes";
    }
}

TEST(Sha256Test, PiecesGiveTheSameDigestAsOneCall) {
    // Every split point of a message that spans three blocks, fed in two or three pieces.
    std::string message;
    // 150 bytes fill two 64-byte blocks and leave 22 for a third. As 37 is odd, i * 37 + 11 gives
    // a different byte for each i here once cut to eight bits (0 gives 11, 7 gives 270 and so 14),
    // so a piece that is lost or misplaced changes the input.
    for (int i = 0; i < 150; ++i) {
        message.push_back(static_cast<char>(i * 37 + 11));
    }
    const Sha256::Digest whole = Sha256::Hash(message);
    // Both ends are included: at 0 the first piece is empty and at 150 the last one is, which
    // substr allows when the position equals the size. An empty Update must therefore change
    // nothing.
    for (std::size_t split = 0; split <= message.size(); ++split) {
        Sha256 two;
        two.Update(std::string_view(message).substr(0, split));
        two.Update(std::string_view(message).substr(split));
        ASSERT_EQ(two.Finish(), whole) << "split at " << split;

        // A fresh object is used for each way of cutting. With split at 129 the pieces are 64, 65
        // and 21 bytes, so the first ends exactly on a block; with split at 1 the middle is 0 and
        // the first piece is empty.
        Sha256 three;
        std::size_t middle = split / 2;
        three.Update(std::string_view(message).substr(0, middle));
        three.Update(std::string_view(message).substr(middle, split - middle));
        three.Update(std::string_view(message).substr(split));
        ASSERT_EQ(three.Finish(), whole) << "splits at " << middle << ", " << split;
    }
}

struct HmacCase {
    std::string key;
    std::string data;
    const char* tag;
};

TEST(HmacSha256Test, MatchesRfc4231Vectors) {
    // 131 bytes is more than the 64-byte block, so HMAC must first replace this key with its own
    // digest.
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
        // A key of exactly one block is used as it is, not hashed.
        {std::string(64, 'k'), "x",
         "f91c4c403625fb06910ef93999265bbd2d62baeaec6ff36455498cc124fe3e66"},
    };
    for (const HmacCase& c : cases) {
        EXPECT_EQ(Sha256::ToHex(HmacSha256::Compute(c.key, c.data)), c.tag)
            << "key of " << c.key.size() << " bytes";
    }
}

// The first and third signatures cover the same message and must both equal the published tag for
// the key "Jefe".
TEST(HmacSha256Test, OneKeyedObjectSignsManyMessagesIndependently) {
    const HmacSha256 keyed("Jefe");
    EXPECT_EQ(Sha256::ToHex(keyed.Sign("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The result is dropped on purpose. The call only matters for what it could leave in the
    // object, which would show up as a different tag below.
    keyed.Sign("something else in between");
    EXPECT_EQ(Sha256::ToHex(keyed.Sign("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

}  // namespace
}  // namespace engine
