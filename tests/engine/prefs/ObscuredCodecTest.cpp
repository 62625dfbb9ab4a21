#include "engine/prefs/ObscuredCodec.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

TEST(ObscuredCodecTest, UnsealsWhatItSealedAcrossTheIntRange) {
    const ObscuredCodec codec("secret one");
    for (int value : {0, 1, -1, 200, INT_MAX, INT_MIN}) {
        for (std::uint64_t nonce : {std::uint64_t{0}, std::uint64_t{42}, ~std::uint64_t{0}}) {
            ObscuredCodec::Sealed sealed = codec.Seal("mygold", value, nonce).value();
            EXPECT_EQ(codec.Unseal("mygold", sealed), value) << value << " nonce " << nonce;
        }
    }
}

TEST(ObscuredCodecTest, MaskHidesTheValueAndChangesWithTheNonce) {
    const ObscuredCodec codec("secret one");
    ObscuredCodec::Sealed first = codec.Seal("mygold", 200, 1).value();
    ObscuredCodec::Sealed second = codec.Seal("mygold", 200, 2).value();
    EXPECT_NE(first.masked, 200u);
    EXPECT_NE(first.masked, second.masked);
    EXPECT_NE(first.tag, second.tag);
}

TEST(ObscuredCodecTest, RefusesAnyChangeToTheSealedRow) {
    const ObscuredCodec codec("secret one");
    const ObscuredCodec::Sealed good = codec.Seal("mygold", 200, 7).value();

    ObscuredCodec::Sealed masked = good;
    masked.masked ^= 1;
    ObscuredCodec::Sealed nonce = good;
    nonce.nonce ^= 1;
    ObscuredCodec::Sealed tag = good;
    tag.tag[31] ^= 0x80;
    for (const ObscuredCodec::Sealed* changed : {&masked, &nonce, &tag}) {
        EXPECT_FALSE(codec.Unseal("mygold", *changed).has_value());
    }
    // Every byte of the tag counts, the first and the last as much as any between.
    for (std::size_t byte = 0; byte < good.tag.size(); ++byte) {
        for (std::uint8_t bit : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
            ObscuredCodec::Sealed changed = good;
            changed.tag[byte] ^= bit;
            EXPECT_FALSE(codec.Unseal("mygold", changed).has_value())
                << "byte " << byte << " bit " << int{bit};
        }
    }
    // A row moved to another key, or read with another secret, is refused too.
    EXPECT_FALSE(codec.Unseal("mydiamond", good).has_value());
    EXPECT_FALSE(ObscuredCodec("secret two").Unseal("mygold", good).has_value());
    // Key names that differ only by where bytes fall between the fields.
    EXPECT_FALSE(codec.Unseal("mygol", good).has_value());
    EXPECT_FALSE(codec.Unseal(std::string_view("mygold\0", 7), good).has_value());
}

}  // namespace
}  // namespace engine
