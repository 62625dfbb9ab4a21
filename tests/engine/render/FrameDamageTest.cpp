/*
 * Checks how the tracker works out which part of a picture to redraw from what two successive
 * frames noted. The Frame helper plays one full frame in the required order, Begin, NoteScene, a
 * Note for each item, then End, and returns the box End reports. Since the tracker compares with
 * the frame before, a test first plays a baseline on the same object and then the frame it cares
 * about. Rectangles exclude their far edge: a picture 200 wide spans x from 0 to 200.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using Rect = FrameDamage::Rect;

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// One thing drawn: where, and a look.
struct Drawn {
    Rect rect;
    uint64_t look;
};

// The scene value stands for everything that affects the whole picture at once, such as the view;
// 7 is arbitrary, and only a differing value in the next frame matters.
Rect Frame(FrameDamage& damage, const std::vector<Drawn>& items, uint64_t scene = 7,
           int width = kWidth, int height = kHeight) {
    damage.Begin(width, height);
    damage.NoteScene(scene);
    for (const Drawn& d : items) {
        damage.Note(d.rect, d.look);
    }
    return damage.End();
}

const Rect kWhole{0, 0, kWidth, kHeight};
const Drawn kGround{{0, 0, 200, 60}, 1};
const Drawn kBox{{20, 20, 40, 40}, 2};
const Drawn kCoin{{150, 70, 160, 80}, 3};

TEST(FrameDamageTest, TheFirstFrameAndAnyChangeOfSizeOrSceneDrawAll) {
    FrameDamage damage;
    EXPECT_EQ(Frame(damage, {kGround, kBox}), kWhole);
    EXPECT_TRUE(Frame(damage, {kGround, kBox}).empty());
    EXPECT_EQ(Frame(damage, {kGround, kBox}, 8), kWhole) << "the view moved";
    EXPECT_TRUE(Frame(damage, {kGround, kBox}, 8).empty());
    EXPECT_EQ(Frame(damage, {kGround, kBox}, 8, 300, 100), (Rect{0, 0, 300, 100}));
    damage.Invalidate();
    EXPECT_EQ(Frame(damage, {kGround, kBox}, 8, 300, 100), (Rect{0, 0, 300, 100}));
    damage.Begin(300, 100);
    damage.NoteScene(8);
    // Nothing is noted in this frame, so the vanished ground and box alone would give {0, 0, 201,
    // 61}; the full 300 by 100 has to come from this call.
    damage.NoteEverywhere();
    EXPECT_EQ(damage.End(), (Rect{0, 0, 300, 100}));
}

TEST(FrameDamageTest, WhatChangedMarksItsOldAndNewPlacesAndNothingElse) {
    // Boxes grow by a pixel each way, for edges that land beyond their corners.
    struct Case {
        const char* what;
        std::vector<Drawn> next;
        Rect expected;
    };
    const Drawn movedBox{{60, 20, 80, 40}, 2};
    const Drawn recolouredBox{{20, 20, 40, 40}, 9};
    // The expected box joins old and new places, then grows: moved covers {20, 20, 40, 40} and
    // {60, 20, 80, 40}, joined {20, 20, 80, 40}, grown {19, 19, 81, 41}.
    const std::vector<Case> cases = {
        {"nothing", {kGround, kBox, kCoin}, {}},
        {"the same things in another order", {kCoin, kBox, kGround}, {}},
        {"moved", {kGround, movedBox, kCoin}, {19, 19, 81, 41}},
        {"recoloured", {kGround, recolouredBox, kCoin}, {19, 19, 41, 41}},
        {"gone", {kGround, kBox}, {149, 69, 161, 81}},
        {"come", {kGround, kBox, kCoin, {{100, 10, 110, 20}, 4}}, {99, 9, 111, 21}},
        {"a second copy come", {kGround, kBox, kBox, kCoin}, {19, 19, 41, 41}},
        {"two apart changed", {kGround, recolouredBox, {{150, 70, 160, 80}, 5}}, {19, 19, 161, 81}},
    };
    for (const Case& c : cases) {
        // A fresh tracker for each case keeps the cases independent; the baseline's own result is
        // the whole picture and is ignored.
        FrameDamage damage;
        Frame(damage, {kGround, kBox, kCoin});
        EXPECT_EQ(Frame(damage, c.next), c.expected) << c.what;
    }
}

TEST(FrameDamageTest, BoxesAreClippedToThePictureAndWhatIsOffItChangesNothing) {
    FrameDamage damage;
    Frame(damage, {kGround, {{190, 90, 260, 140}, 4}, {{300, 300, 320, 320}, 5}});
    // The old place reaches furthest left and up, so 190, 90 grown to 189, 89 sets the near
    // corner, while the far corner stops at 200, 100. The item at 300, 300 moves too but adds
    // nothing.
    Rect moved = Frame(damage, {kGround, {{195, 95, 260, 140}, 4}, {{320, 300, 340, 320}, 5}});
    EXPECT_EQ(moved, (Rect{189, 89, kWidth, kHeight}));
}

bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

TEST(FrameDamageTest, ChangesFarApartAreDrawnAsBoxesOfTheirOwnAndNearOnesAsOne) {
    FrameDamage damage;
    const Drawn left{{10, 10, 20, 20}, 4};
    const Drawn nearLeft{{18, 12, 26, 22}, 5};
    const Drawn right{{180, 80, 190, 90}, 6};
    Frame(damage, {kGround, left, nearLeft, right});
    // Grown, the two left places are {9, 9, 21, 21} and {17, 11, 27, 23}; they overlap and become
    // one box. The right one stays separate, yet End still returns the single box around both.
    Rect box = Frame(damage, {kGround, {left.rect, 14}, {nearLeft.rect, 15}, {right.rect, 16}});
    std::vector<Rect> boxes = damage.boxes();
    // Sorted so the checks don't depend on the order in which the tracker lists its boxes.
    std::sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) { return a.x0 < b.x0; });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (Rect{9, 9, 27, 23}));
    EXPECT_EQ(boxes[1], (Rect{179, 79, 191, 91}));
    EXPECT_EQ(box, (Rect{9, 9, 191, 91}));

    // However many far apart, a few boxes cover them all.
    std::vector<Drawn> before{kGround};
    std::vector<Drawn> after{kGround};
    for (int i = 0; i < 9; ++i) {
        Rect r{i * 22, (i % 3) * 30, i * 22 + 4, (i % 3) * 30 + 4};
        before.push_back({r, 100u + static_cast<uint64_t>(i)});
        after.push_back({r, 200u + static_cast<uint64_t>(i)});
    }
    Frame(damage, before);
    Frame(damage, after);
    EXPECT_LE(damage.boxes().size(), FrameDamage::kMostBoxes);
    // Index 0 is the ground, which is the same in both frames and needs no cover.
    for (size_t i = 1; i < after.size(); ++i) {
        bool covered = false;
        for (const Rect& b : damage.boxes()) {
            covered = covered || Covers(b, after[i].rect);
        }
        EXPECT_TRUE(covered) << "change " << i;
    }

    EXPECT_TRUE(Frame(damage, after).empty());
    EXPECT_TRUE(damage.boxes().empty());
    damage.Invalidate();
    Frame(damage, after);
    ASSERT_EQ(damage.boxes().size(), 1u);
    EXPECT_EQ(damage.boxes()[0], kWhole);
}

TEST(FrameDamageTest, MixTellsApartWhatDiffers) {
    uint64_t a = FrameDamage::Mix(FrameDamage::kSeed, 1.0f);
    EXPECT_EQ(a, FrameDamage::Mix(FrameDamage::kSeed, 1.0f));
    // The literal rounds to the float just above 1, so a difference in the lowest bit must already
    // change the result.
    EXPECT_NE(a, FrameDamage::Mix(FrameDamage::kSeed, 1.0000001f));
    // The same two values mixed in the opposite order must differ as well.
    EXPECT_NE(FrameDamage::Mix(a, 2),
              FrameDamage::Mix(FrameDamage::Mix(FrameDamage::kSeed, 2), 1.0f));
}

}  // namespace
}  // namespace engine
