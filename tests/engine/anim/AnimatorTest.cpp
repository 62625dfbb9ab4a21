/*
 * Tests the animator by stepping a small world at fixed frame times and reading transforms, state
 * names and logs. Most tests share a hero with one child and a controller written as JSON, whose
 * poses are chosen so that the blend weight can be read from a position or an angle. Parameters
 * and calls to Play or CrossFade choose the state, and each step moves time on and writes the
 * pose. Expected values therefore follow from the number of frames, 0.02 s each unless a test says
 * otherwise.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::Advance;
using test::ControllerFrom;
using test::LogCapture;

// The root slides along x between Idle (0) and Walk (10) while the child "Arm" turns about y
// (0 and 90 degrees); Hit is a one-shot rise of the root from y 5 to 10 over 0.5 s.
const char* kHero = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "walk", "type": "bool"},
                 {"name": "stunned", "type": "bool"},
                 {"name": "hit", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true, "tracks": [
      {"path": "", "position": [[0, 0, 0, 0]]},
      {"path": "Arm", "rotation": [[0, 0, 0, 0]]}]}},
    {"name": "Walk", "clip": {"length": 1, "loop": true, "tracks": [
      {"path": "", "position": [[0, 10, 0, 0]]},
      {"path": "Arm", "rotation": [[0, 0, 90, 0]]}]}},
    {"name": "Hit", "clip": {"length": 0.5, "tracks": [
      {"path": "", "position": [[0, 0, 5, 0], [0.5, 0, 10, 0]]}]}},
    {"name": "Stun", "clip": {"length": 2, "loop": true, "tracks": []}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"param": "walk", "is": true}]},
    {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"param": "walk", "is": false}]},
    {"from": "*", "to": "Hit", "conditions": [{"param": "hit"}]},
    {"from": "*", "to": "Stun", "conditions": [{"param": "stunned", "is": true}]},
    {"from": "Hit", "to": "Idle", "exitTime": 1.0},
    {"from": "Stun", "to": "Idle", "conditions": [{"param": "stunned", "is": false}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterOnce(RegisterAnimTypes);
        root = GameObject::Create("Hero");
        // Arm must exist before the controller is set, because that call ties clip paths to
        // children and reports those it cannot find.
        arm = GameObject::Create("Arm", root);
        animator = root->AddComponent<Animator>();
        animator->SetController(ControllerFrom(kHero));
    }
    // The time scale is global, so a test that freezes time must not leave the next one frozen.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    glm::vec3 rootPosition() const { return root->transform().localPosition(); }
    float armYaw() const { return arm->transform().localEulerAngles().y; }

    Runtime runtime;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadeBlendsHalfwayAtHalfTimeAndEndsInTheTarget) {
    runtime.Step(0.02);
    ASSERT_TRUE(animator->IsInState("Idle"));

    animator->CrossFade("Walk", 0.4f);
    animator->SetBool("walk", true);  // else Walk hands back to Idle once the fade is over
    // Ten frames make 0.2 s of the 0.4 s fade, a weight of one half: x is midway between 0 and 10,
    // and the yaw midway between 0 and 90.
    Advance(runtime, 0.2);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the source stays current while fading";
    EXPECT_EQ(animator->nextStateName(), "Walk");
    EXPECT_NEAR(rootPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(armYaw(), 45.0f, 0.05f) << "rotations slerp";

    // Eleven frames bring the total to 0.42 s, one frame past the end of the fade, so rounding
    // cannot leave it unfinished.
    Advance(runtime, 0.22);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(rootPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(armYaw(), 90.0f, 0.01f);
    // The target ran from its start through the fade.
    EXPECT_NEAR(animator->normalizedTime(), 0.42f, 1e-3f);
}

TEST_F(AnimatorTest, InterruptedCrossFadeBlendsOnFromThePoseOnScreen) {
    animator->CrossFade("Walk", 0.4f);
    Advance(runtime, 0.2);
    ASSERT_NEAR(rootPosition().x, 5.0f, 1e-3f);

    animator->CrossFade("Idle", 0.2f);
    // The new fade starts from x 5, the pose reached so far, and is half done after 0.1 of its 0.2
    // s, which gives 2.5. Starting from the full Walk pose at 10 would give 5 instead.
    Advance(runtime, 0.1);
    EXPECT_NEAR(rootPosition().x, 2.5f, 1e-3f) << "halfway from 5 back to 0, with no jump";
    Advance(runtime, 0.12);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(rootPosition().x, 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, BoolParameterDrivesTransitionsBothWays) {
    runtime.Step(0.02);
    animator->SetBool("walk", true);
    EXPECT_TRUE(animator->GetBool("walk"));
    runtime.Step(0.02);
    EXPECT_TRUE(animator->IsInState("Walk")) << "a transition without duration switches at once";
    // The new state's pose is written in the same step that switches to it, with no frame of the
    // old pose in between.
    EXPECT_NEAR(rootPosition().x, 10.0f, 1e-5f);

    animator->SetBool("walk", false);
    runtime.Step(0.02);
    EXPECT_TRUE(animator->IsInTransition());
    // This way has a duration of 0.2 s, so eleven more frames are needed before Idle is current.
    Advance(runtime, 0.22);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(rootPosition().x, 0.0f, 1e-5f);
}

// What the state dump reads of an animator: the state on screen, the one faded to, and every
// parameter typed as its controller declares it.
TEST_F(AnimatorTest, RunningStateShowsTheFadeAndTypedParameters) {
    using nlohmann::json;
    const StateReader& read = TypeRegistry::Instance().Find("Animator")->state();
    ASSERT_TRUE(read);
    runtime.Step(0.02);
    animator->SetBool("walk", true);
    runtime.Step(0.02);
    animator->SetBool("walk", false);
    // The transition back to Idle has just begun, so the reader must show both of its sides.
    runtime.Step(0.02);
    json fading = read(*animator);
    EXPECT_EQ(fading["current"], "Walk");
    EXPECT_EQ(fading["next"], "Idle");
    // Whole objects are compared, so a missing or an extra parameter fails as well. A trigger that
    // is not set reads as false.
    EXPECT_EQ(fading["parameters"], (json{{"walk", false}, {"stunned", false}, {"hit", false}}));
    Advance(runtime, 0.3);
    json settled = read(*animator);
    EXPECT_EQ(settled["current"], "Idle");
    EXPECT_TRUE(settled["next"].is_null());

    animator->SetController(ControllerFrom(R"({
      "parameters": [{"name": "speed", "type": "float", "default": 0.25},
                     {"name": "count", "type": "int"},
                     {"name": "go", "type": "trigger"}],
      "states": [{"name": "Only"}]})"));
    // No step follows these calls, so the trigger is still set when the state is read.
    animator->SetInteger("count", 4);
    animator->SetTrigger("go");
    json parameters = read(*animator)["parameters"];
    EXPECT_EQ(parameters, (json{{"speed", 0.25}, {"count", 4}, {"go", true}}));
    // Needed besides the comparison above, since nlohmann treats the integer 4 and the float 4.0
    // as equal.
    EXPECT_TRUE(parameters["count"].is_number_integer());
    EXPECT_TRUE(parameters["go"].is_boolean());
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturnsToIdle) {
    runtime.Step(0.02);
    animator->SetTrigger("hit");
    runtime.Step(0.02);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FALSE(animator->GetBool("hit")) << "the transition consumed the trigger";
    EXPECT_NEAR(rootPosition().y, 5.0f, 1e-5f) << "a state entered this frame shows its start";

    // Exit time is counted in clip lengths: 1.0 means one full run of the 0.5 s clip, which is 25
    // frames.
    Advance(runtime, 0.5);
    EXPECT_TRUE(animator->IsInState("Idle")) << "Hit leaves once it has played through";
    Advance(runtime, 0.2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "a consumed trigger does not fire again";
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    animator->SetBool("stunned", true);
    // The first of the 25 frames enters Stun at its start and the other 24 advance it by 0.48 s.
    // Over a length of 2 s that is 0.24.
    Advance(runtime, 0.5);
    EXPECT_TRUE(animator->IsInState("Stun"));
    EXPECT_NEAR(animator->normalizedTime(), 0.24f, 1e-3f)
        << "the held condition must not send Stun back to its start every frame";
    animator->SetBool("stunned", false);
    runtime.Step(0.02);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, NumericConditionsSelectTheirState) {
    auto controller = ControllerFrom(R"({
      "defaultState": "Mid",
      "parameters": [{"name": "speed", "type": "float", "default": 0.3},
                     {"name": "count", "type": "int"}],
      "states": [{"name": "Mid"}, {"name": "Fast"}, {"name": "Slow"}, {"name": "Three"},
                 {"name": "NotZero"}],
      "transitions": [
        {"from": "Mid", "to": "Fast", "conditions": [{"param": "speed", "greater": 0.5}]},
        {"from": "Mid", "to": "Slow", "conditions": [{"param": "speed", "less": 0.1}]},
        {"from": "Mid", "to": "Three", "conditions": [{"param": "count", "equals": 3}]},
        {"from": "Mid", "to": "NotZero", "conditions": [{"param": "count", "notEquals": 0},
                                                        {"param": "speed", "greater": 0.2}]}]
    })");
    struct Case {
        float speed;
        int count;
        const char* state;
    };
    // Greater and less are strict, so 0.5 and 0.1 themselves stay in Mid. All conditions of a
    // transition must hold: speed 0.15 with count 2 passes the count test but not the speed test.
    // Speed 0.3 with count 3 satisfies both Three and NotZero, and Three wins by coming first.
    const Case cases[] = {
        {0.3f, 0, "Mid"},  {0.51f, 0, "Fast"}, {0.5f, 0, "Mid"},     {0.05f, 0, "Slow"},
        {0.1f, 0, "Mid"},  {0.3f, 3, "Three"}, {0.3f, 2, "NotZero"}, {0.15f, 2, "Mid"},
        {0.6f, 3, "Fast"},  // the first transition in content order wins
    };
    for (const Case& c : cases) {
        // Setting the controller again returns the animator to Mid. The other states have no way
        // out, so without this every case after the first switch would stay where it was.
        animator->SetController(controller);
        animator->SetFloat("speed", c.speed);
        animator->SetInteger("count", c.count);
        runtime.Step(0.02);
        EXPECT_EQ(animator->currentStateName(), c.state)
            << "speed " << c.speed << ", count " << c.count;
    }
    // The last case's values are still there after its step: unlike a trigger, a number is not
    // used up by a transition.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.6f);
    EXPECT_EQ(animator->GetInteger("count"), 3);
}

TEST_F(AnimatorTest, PlayStartsAtANormalizedTimeAndHashZeroRestarts) {
    animator->speed = 0.0f;  // hold time still to read exact poses
    animator->Play("Hit", -1, 0.5f);
    runtime.Step(0.02);
    EXPECT_TRUE(animator->IsInState("Hit"));
    // Half of the rise from 5 to 10 is 7.5.
    EXPECT_NEAR(rootPosition().y, 7.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

    animator->Play(0);
    runtime.Step(0.02);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_NEAR(rootPosition().y, 5.0f, 1e-4f) << "hash 0 replays the current state from 0";

    animator->speed = 2.0f;
    // Five frames at speed 2 move the clip by 0.2 s, which is 0.4 of its 0.5 s length.
    Advance(runtime, 0.1);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-3f) << "0.1 s at double speed of 0.5 s";
    animator->Play(Animator::StringToHash("Walk"));
    // Play changes the state at once, so no step is needed before asking.
    EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST_F(AnimatorTest, UnknownStateIsIgnoredAndLoggedOncePerName) {
    LogCapture log;
    runtime.Step(0.02);
    animator->Play("Jump");
    animator->Play("Jump");
    animator->CrossFade("Jump", 0.3f);
    // Play and CrossFade share the record of names already reported, so three calls leave one
    // line.
    EXPECT_EQ(log.CountContaining("'Jump'"), 1u);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsInTransition());

    animator->Play("Fly");
    EXPECT_EQ(log.CountContaining("'Fly'"), 1u);
    animator->SetBool("swim", true);
    animator->SetBool("swim", true);
    EXPECT_EQ(log.CountContaining("'swim'"), 1u);
    // One line each for Jump, Fly and the unknown parameter swim; a repeated name adds nothing.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesClipsUnlessTheAnimatorRunsOnRealTime) {
    animator->Play("Hit");
    Advance(runtime, 0.1);
    const float time = animator->normalizedTime();
    const float height = rootPosition().y;

    Time::SetTimeScale(0.0f);
    // Frames keep running here, but their scaled time is zero, so neither the clip nor the pose
    // may move.
    Advance(runtime, 0.2);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), time);
    EXPECT_FLOAT_EQ(rootPosition().y, height);

    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Advance(runtime, 0.1);
    // Real time of 0.1 s is 0.2 of the 0.5 s clip. The 0.2 s spent frozen before the mode changed
    // are not made up for.
    EXPECT_NEAR(animator->normalizedTime(), time + 0.2f, 1e-3f);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesItsPoseAndResumesWhereItWas) {
    animator->Play("Hit");
    Advance(runtime, 0.1);
    const float time = animator->normalizedTime();
    const float height = rootPosition().y;

    animator->SetEnabled(false);
    Advance(runtime, 0.2);
    EXPECT_FLOAT_EQ(rootPosition().y, height);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), time);

    animator->SetEnabled(true);
    runtime.Step(0.02);
    // One frame of 0.02 s is 0.04 of the clip. Time spent disabled is lost rather than caught up,
    // which would have added another 0.4.
    EXPECT_NEAR(animator->normalizedTime(), time + 0.04f, 1e-4f);
}

TEST_F(AnimatorTest, ReactivatedObjectStartsOverFromTheDefaultState) {
    animator->SetBool("walk", true);
    Advance(runtime, 0.1);
    ASSERT_TRUE(animator->IsInState("Walk"));
    animator->SetBool("walk", false);
    animator->Play("Hit");
    // Deactivating the object forgets the playback, unlike disabling the component, which keeps
    // it. No step runs afterwards, so the default state must be entered by the activation itself.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

// Calls made by clip events, in order.
class EventProbe : public Component {
public:
    void Begin() { calls.push_back("Begin"); }
    void Footstep(int foot) { calls.push_back("Footstep " + std::to_string(foot)); }
    void Shout(std::string word) { calls.push_back("Shout " + word); }
    // Changes the state from inside an event call, while the animator is still going through the
    // events of the running clip. It needs the Animator on the same object.
    void Interrupt() {
        calls.push_back("Interrupt");
        GetComponent<Animator>()->Play("Quiet");
    }
    std::vector<std::string> calls;
};

void RegisterEventProbe() {
    // Clip events find their receiver by these operation names, so they must match the "function"
    // texts in the test's JSON. Footstep and Shout take the event's "int" and "string" value as
    // their argument.
    TypeRegistry::Instance()
        .Register<EventProbe>("AnimEventProbe")
        .Operation("Begin", &EventProbe::Begin)
        .Operation("Footstep", &EventProbe::Footstep)
        .Operation("Shout", &EventProbe::Shout)
        .Operation("Interrupt", &EventProbe::Interrupt);
}

TEST_F(AnimatorTest, ClipEventsCallOperationsOnTheObjectEachTimePlaybackCrossesThem) {
    test::RegisterOnce(RegisterEventProbe);
    EventProbe* probe = root->AddComponent<EventProbe>();
    animator->SetController(ControllerFrom(R"({
      "states": [
        {"name": "Run", "clip": {"length": 1, "loop": true, "tracks": [], "events": [
          {"time": 0, "function": "Begin"},
          {"time": 0.5, "function": "Footstep", "int": 7},
          {"time": 1, "function": "Shout", "string": "hey"}]}},
        {"name": "Once", "clip": {"length": 0.4, "tracks": [], "events": [
          {"time": 0.1, "function": "Interrupt"},
          {"time": 0.2, "function": "Begin"},
          {"time": 0.3, "function": "Nobody"}]}},
        {"name": "Quiet"}]
    })"));
    LogCapture log;
    // Sixty frames cover one loop and 0.2 s of the next. The wrap at 1 s calls Shout for the end
    // and Begin for the new start, and the next Footstep, due at 1.5 s, is not reached.
    Advance(runtime, 1.2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Begin", "Footstep 7", "Shout hey", "Begin"}))
        << "the wrap fires the end and the next start once each";

    probe->calls.clear();
    animator->Play("Once");
    // Interrupt fires at 0.1 s and plays Quiet, so the events at 0.2 and 0.3 s are not called. The
    // missing receiver Nobody is therefore not logged in this part.
    Advance(runtime, 0.5);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Interrupt"}))
        << "an event that changes state ends the pass: the old clip's later events are gone";
    EXPECT_TRUE(animator->IsInState("Quiet"));

    animator->SetController(ControllerFrom(R"({"states": [{"name": "S", "clip": {
      "length": 0.1, "loop": true, "tracks": [], "events": [{"time": 0.05, "function": "Nobody"}]}}]})"));
    // The 0.1 s loop passes its event several times in half a second, yet the missing receiver may
    // be logged only once.
    Advance(runtime, 0.5);
    EXPECT_EQ(log.CountContaining("'Nobody'"), 1u) << "an event with no receiver logs once";
}

TEST_F(AnimatorTest, ClipsDriveChildrenAndTheirActiveFlags) {
    GameObject* flash = GameObject::Create("Flash", arm);
    // Must be listening before the controller is set, since the missing path is reported during
    // that call and not when the clip plays.
    LogCapture log;
    animator->SetController(ControllerFrom(R"({
      "states": [{"name": "Blink", "clip": {"length": 1, "tracks": [
        {"path": "Arm/Flash", "active": [[0, true], [0.5, false]],
         "scale": [[0, 1, 1, 1], [1, 3, 1, 1]]},
        {"path": "Arm/Missing", "position": [[0, 1, 1, 1]]}]}}]
    })"));
    EXPECT_EQ(log.CountContaining("'Arm/Missing'"), 1u) << "an unbound path is reported once";
    Advance(runtime, 0.4);
    EXPECT_TRUE(flash->activeSelf());
    // At 0.4 of the way from 1 to 3 the scale is 1 + 2 * 0.4 = 1.8, and the flag has not yet
    // reached its change at 0.5 s.
    EXPECT_NEAR(flash->transform().localScale().x, 1.8f, 1e-3f);
    Advance(runtime, 0.2);
    EXPECT_FALSE(flash->activeSelf());
    Advance(runtime, 1.0);
    // Flash has been inactive since 0.5 s, but its scale still reached the last key: the clip
    // drives inactive children too. Normalized time goes on past 1 while the pose holds.
    EXPECT_NEAR(flash->transform().localScale().x, 3.0f, 1e-5f) << "a finished clip holds its end";
    EXPECT_GT(animator->normalizedTime(), 1.0f);
}

// A flip cut short and faded out while it still turns: the side faded from passes half a turn
// from the target during the fade, where the shorter way between them changes sides. Cut at
// several points, the blend must move on smoothly every frame and end at rest.
TEST_F(AnimatorTest, FadingOutOfATurnThatPassesHalfATurnNeverSwingsBack) {
    animator->SetController(ControllerFrom(R"({
      "defaultState": "Rest",
      "states": [
        {"name": "Rest", "clip": {"length": 1, "loop": true, "tracks": [
          {"path": "Arm", "rotation": [[0, 0, 0, 0]]}]}},
        {"name": "Flip", "clip": {"length": 0.4, "tracks": [
          {"path": "Arm", "rotation": [[0, 0, 0, 0], [0.4, 360, 0, 0]]}]}}]
    })"));
    constexpr double kFrame = 1.0 / 60.0;
    // The flip turns 15 degrees a frame; the fade adds its share of what is left.
    constexpr float kMostPerFrame = 50.0f;
    // At 15 degrees a frame the cuts fall near 90, 135, 180, 225 and 270 degrees. Cut at 135, the
    // flip turns on past 180 while it fades.
    for (double cutAt : {0.1, 0.15, 0.2, 0.25, 0.3}) {
        SCOPED_TRACE("cut after " + std::to_string(cutAt) + " s");
        // Each round ends in Rest, so the flip is started again from its first key.
        animator->Play("Flip");
        Advance(runtime, cutAt, kFrame);
        // At 60 frames a second this fade lasts just under five frames, so the twelve frames below
        // also cover the time after it.
        animator->CrossFade("Rest", 0.08f);
        glm::quat last = arm->transform().localRotation();
        float most = 0.0f;
        for (int frame = 0; frame < 12; ++frame) {
            runtime.Step(kFrame);
            glm::quat now = arm->transform().localRotation();
            // Keeps the largest turn between two neighbouring frames, so a single jump fails the
            // test even if the arm ends in the right place.
            most = std::max(most, MathUtil::Angle(last, now));
            last = now;
        }
        EXPECT_LT(most, kMostPerFrame);
        EXPECT_FALSE(animator->IsInTransition());
        // The quaternion with w 1 and the rest 0 is no rotation, the pose that Rest holds.
        EXPECT_NEAR(MathUtil::Angle(last, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
    }
}

// As rotations, 0 and 360 degrees are the same, so blending between them as quaternions would not
// turn at all. Interpolating the angles gives 90 at a quarter of the way and 270 at three
// quarters.
TEST(AnimationCurveTest, EulerKeysInterpolatePerComponentSoFullTurnsWork) {
    auto clip = AnimationClip::FromJson(
        nlohmann::json::parse(R"({"tracks": [{"rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}]})"),
        "spin", "spin.json", "");
    // Stops the test before the first curve is read from an empty list.
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f) << "the length defaults to the last key";
    const AnimationCurve& curve = clip->curves()[0];
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f).y, 90.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f).y, 270.0f);
    // Times outside the keys hold the nearest one, and the end stays 360 instead of wrapping round
    // to 0.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f).y, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f).y, 360.0f);
}

}  // namespace
}  // namespace engine
