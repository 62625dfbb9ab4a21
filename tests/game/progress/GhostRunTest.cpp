#include "game/progress/GhostCodec.h"
#include "game/progress/GhostRun.h"
#include "game/progress/GhostStore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

constexpr float kGravity = 60.0f;
constexpr float kJumpSpeed = 10.0f;

// Where a run that goes straight at 11 units a second, turning slowly and hopping every second,
// is at time t: a path whose in-between points are known, to judge the interpolation by.
glm::vec3 PathAt(float t) {
    float hop = std::fmod(t, 1.0f);
    float height = std::max(0.0f, kJumpSpeed * hop - 0.5f * kGravity * hop * hop);
    return {std::sin(t * 0.2f) * 30.0f, 1.1f + height, t * 11.0f};
}

float YawAt(float t) {
    return std::fmod(t * 37.0f, 360.0f);
}

GhostRun MakeRun(float seconds) {
    GhostRun run;
    run.level = 3;
    run.timeMs = static_cast<std::int32_t>(seconds * 1000.0f);
    run.recordedAt = 1798171200;
    run.contentVersion = "level_3:0123456789abcdef";
    std::uint8_t walk = run.AnimationIndex("walk");
    std::uint8_t jump = run.AnimationIndex("jump");
    for (std::int32_t ms = 0; ms <= run.timeMs; ms += GhostRun::kSampleMs) {
        float t = static_cast<float>(ms) / 1000.0f;
        GhostPose pose;
        pose.timeMs = ms;
        pose.position = PathAt(t);
        pose.yaw = YawAt(t);
        pose.tilt = glm::angleAxis(glm::radians(10.0f * std::sin(t)), glm::vec3(1, 0, 0));
        pose.animation = std::fmod(t, 1.0f) < 0.33f ? jump : walk;
        run.poses.push_back(pose);
    }
    run.events = {{4000, GhostEventKind::GliderOn}, {6300, GhostEventKind::GliderOff},
                  {9000, GhostEventKind::Death},    {11000, GhostEventKind::Revive},
                  {15000, GhostEventKind::NitroOn}, {18000, GhostEventKind::NitroOff}};
    return run;
}

float YawGap(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

TEST(GhostRun, ATwoMinuteRunComesBackPoseForPoseAndStaysSmall) {
    const GhostRun run = MakeRun(120.0f);
    const std::string bytes = GhostCodec::Encode(run);
    EXPECT_LT(bytes.size(), 100u * 1024u);

    std::string error;
    std::optional<GhostRun> back = GhostCodec::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, run.level);
    EXPECT_EQ(back->timeMs, run.timeMs);
    EXPECT_EQ(back->recordedAt, run.recordedAt);
    EXPECT_EQ(back->contentVersion, run.contentVersion);
    EXPECT_EQ(back->animations, run.animations);
    EXPECT_EQ(back->events, run.events);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    for (std::size_t i = 0; i < run.poses.size(); ++i) {
        const GhostPose& a = run.poses[i];
        const GhostPose& b = back->poses[i];
        ASSERT_EQ(b.timeMs, a.timeMs);
        // Millimetres, tenths of a degree: no drift builds up along the deltas.
        ASSERT_LE(glm::length(b.position - a.position), 1e-3f) << "pose " << i;
        ASSERT_LE(YawGap(b.yaw, a.yaw), 0.051f) << "pose " << i;
        ASSERT_GT(std::abs(glm::dot(b.tilt, a.tilt)), 0.99999f) << "pose " << i;
        ASSERT_EQ(b.animation, a.animation);
    }
}

TEST(GhostRun, PlaybackFollowsThePathBetweenItsSamples) {
    const GhostRun run = MakeRun(20.0f);
    std::size_t cursor = 0;
    // Every 7 ms, forward: between two samples the pose is within what 50 ms of a hop allows:
    // g dt^2 / 8 (2 cm) on the curve, and v dt / 4 (12.5 cm) across a landing at 10 a second.
    for (std::int32_t ms = 0; ms <= run.timeMs; ms += 7) {
        GhostFrame frame = run.FrameAt(ms, cursor);
        float t = static_cast<float>(ms) / 1000.0f;
        ASSERT_LE(glm::length(frame.pose.position - PathAt(t)), 0.13f) << ms;
        ASSERT_LE(YawGap(frame.pose.yaw, YawAt(t)), 0.01f) << ms;
    }
    // At a sample's own time, that sample exactly.
    GhostFrame at = run.FrameAt(5000, cursor);
    EXPECT_EQ(at.pose.position, run.poses[100].position);

    // The look by the events: gliding, dead (which ends the glide and nitro), nitro.
    struct Case {
        std::int32_t ms;
        bool gliding, dead, nitro;
    };
    const Case cases[] = {{3999, false, false, false},  {4000, true, false, false},
                          {6299, true, false, false},   {9500, false, true, false},
                          {11000, false, false, false}, {16000, false, false, true},
                          {19000, false, false, false}};
    for (const Case& c : cases) {
        GhostFrame f = run.FrameAt(c.ms, cursor);
        EXPECT_EQ(f.gliding, c.gliding) << c.ms;
        EXPECT_EQ(f.dead, c.dead) << c.ms;
        EXPECT_EQ(f.nitro, c.nitro) << c.ms;
    }
    // A restart goes back to the beginning; before it and after the end, the end poses.
    EXPECT_EQ(run.FrameAt(0, cursor).pose.position, run.poses.front().position);
    EXPECT_EQ(run.FrameAt(-100, cursor).pose.position, run.poses.front().position);
    EXPECT_EQ(run.FrameAt(run.timeMs + 5000, cursor).pose.position, run.poses.back().position);
    std::size_t wild = 1u << 30;
    EXPECT_EQ(run.FrameAt(10000, wild).pose.position, run.poses[200].position);
}

TEST(GhostRun, AHeadingThroughNorthTurnsTheShortWay) {
    GhostRun run;
    run.poses = {{0, {}, 350.0f}, {50, {}, 10.0f}};
    std::size_t cursor = 0;
    EXPECT_LE(YawGap(run.FrameAt(25, cursor).pose.yaw, 0.0f), 1e-3f);
}

TEST(GhostCodec, RefusesWhatIsNotAGoodRun) {
    const std::string good = GhostCodec::Encode(MakeRun(10.0f));
    std::string tampered = good;
    // A position byte in the middle: still well formed, but not what was recorded.
    tampered[good.size() / 2] ^= 0x01;
    std::string newer = good;
    newer[4] = static_cast<char>(GhostCodec::kFormatVersion + 1);
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a recorded run"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x'),
         "not a recorded run"},
        {"the magic alone", "GLGH", "cut short"},
        {"cut in half", good.substr(0, good.size() / 2), "damaged or edited"},
        {"its last byte lost", good.substr(0, good.size() - 1), "damaged or edited"},
        {"a byte changed", tampered, "damaged or edited"},
        {"a newer format", newer, "newer version"},
        {"too large", good + std::string(GhostCodec::kMaxBytes, '\0'), "too large"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GhostCodec::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(GhostStore, AFinishedRunReplacesTheBestOnlyWhenFaster) {
    GhostRun run;
    run.timeMs = 18670;
    run.contentVersion = "level_1:a";
    GhostRun stored = run;
    struct Case {
        const char* what;
        std::int32_t storedMs;
        const char* storedVersion;
        bool beats;
    };
    const Case cases[] = {{"slower stored", 19000, "level_1:a", true},
                          {"equal time", 18670, "level_1:a", false},
                          {"faster stored", 18000, "level_1:a", false},
                          {"faster but of other content", 18000, "level_1:b", true}};
    for (const Case& c : cases) {
        stored.timeMs = c.storedMs;
        stored.contentVersion = c.storedVersion;
        EXPECT_EQ(GhostStore::Beats(run, stored), c.beats) << c.what;
    }
    EXPECT_TRUE(GhostStore::Beats(run, std::nullopt));
}

}  // namespace
}  // namespace game
