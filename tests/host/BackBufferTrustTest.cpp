/*
 * Checks which part of a frame must be copied to the window: the whole picture while swaps are
 * still on trial, and just the changed box once enough of them have kept it. Plan and Checked are
 * called in turn, one pair for a frame, because a plan depends on the verdicts given before it.
 */
#include "host/desktop/BackBufferTrust.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using Rect = BackBufferTrust::Rect;

const Rect kWhole{0, 0, 100, 50};
const Rect kBox{10, 10, 20, 20};

TEST(BackBufferTrustTest, CopiesEverythingUntilSwapsAreSeenToKeepThePicture) {
    BackBufferTrust trust;
    for (int i = 0; i < BackBufferTrust::kChecks; ++i) {
        EXPECT_EQ(trust.Plan(kBox, 100, 50), kWhole) << "swap " << i;
        EXPECT_TRUE(trust.wantsCheck());
        EXPECT_FALSE(trust.trusted());
        trust.Checked(true);
    }
    EXPECT_TRUE(trust.trusted());
    EXPECT_EQ(trust.Plan(kBox, 100, 50), kBox);
    EXPECT_FALSE(trust.wantsCheck());
    EXPECT_TRUE(trust.Plan({}, 100, 50).empty()) << "nothing changed, nothing shown";
}

TEST(BackBufferTrustTest, OneLostPictureMeansEverythingAlways) {
    BackBufferTrust trust;
    trust.Plan(kBox, 100, 50);
    // A good verdict goes before the bad one, to show that an earlier success does not outweigh a
    // later loss.
    trust.Checked(true);
    trust.Plan(kBox, 100, 50);
    trust.Checked(false);
    EXPECT_TRUE(trust.settled());
    EXPECT_FALSE(trust.trusted());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(trust.Plan(kBox, 100, 50), kWhole);
        EXPECT_FALSE(trust.wantsCheck()) << "no more checks once settled";
    }
    EXPECT_TRUE(trust.Plan({}, 100, 50).empty());
}

TEST(BackBufferTrustTest, AnUncoveredWindowIsShownWholeEvenWhenNothingChanged) {
    BackBufferTrust trust;
    for (int i = 0; i < BackBufferTrust::kChecks; ++i) {
        trust.Plan(kBox, 100, 50);
        trust.Checked(true);
    }
    ASSERT_TRUE(trust.trusted());
    trust.Lost();
    EXPECT_EQ(trust.Plan({}, 100, 50), kWhole);
    EXPECT_TRUE(trust.trusted()) << "the driver still keeps its buffer";
    // The plan before this one used up the loss, so no change means nothing to copy again.
    EXPECT_TRUE(trust.Plan({}, 100, 50).empty());
    // Before any frame the window has no picture at all.
    BackBufferTrust fresh;
    EXPECT_EQ(fresh.Plan({}, 100, 50), kWhole);
}

}  // namespace
}  // namespace host
