/*
 * Checks the on-screen joystick and touch buttons from input to the calls they make on a player.
 * The fixture builds a controller canvas wired to a Player that logs what it receives; tests feed
 * a script, pointers, keys or a gamepad into InputSystem, step the runtime and compare the log.
 * Most log entries carry the frame number, so the expected lists pin down both the order within a
 * frame and the frame itself. A last test covers which scripts the parser refuses and how it
 * orders actions.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ContentError.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Register.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Register.h"
#include "engine/ui/Vec2Operations.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

// Stands in for the player controller: logs each event with its frame.
class Player : public Component {
public:
    // Records twice: the log gives the order among other events, moves gives the vector that was
    // delivered.
    void Move(glm::vec2 v) {
        log.push_back("move " + std::to_string(Time::frameCount()));
        moves.push_back(v);
    }
    void MoveEnd() { log.push_back("end " + std::to_string(Time::frameCount())); }
    void Down() { log.push_back("down " + std::to_string(Time::frameCount())); }
    void Up() { log.push_back("up " + std::to_string(Time::frameCount())); }
    void Tap() { log.push_back("tap " + std::to_string(Time::frameCount())); }
    // Logs its argument instead of the frame, which shows that the value stored with the
    // persistent call arrived.
    void Pause(int n) { log.push_back("pause " + std::to_string(n)); }
    std::vector<std::string> log;
    std::vector<glm::vec2> moves;
};

// Reads the back key in its Update, as screens do.
class BackWatcher : public Component {
public:
    void Update() override {
        if (Input::backKeyDown()) {
            frames.push_back(Time::frameCount());
        }
    }
    std::vector<uint64_t> frames;
};

// Move takes a vector and goes into Vec2Operations, while the operations with no argument or an
// int go through the type builder. Build refers to all of them by these names.
void RegisterTestPlayer() {
    TypeRegistry::Instance()
        .Register<Player>("InputTestPlayer")
        .Operation("MoveEnd", &Player::MoveEnd)
        .Operation("Down", &Player::Down)
        .Operation("Up", &Player::Up)
        .Operation("Tap", &Player::Tap)
        .Operation("Pause", &Player::Pause);
    Vec2Operations::Instance().Register("Move", &Player::Move);
}

class TouchControlsTest : public ::testing::Test {
protected:
    // The runtime and its systems already exist here, as member initialisers run before the body.
    // Types must be registered before Build adds components and names operations. Log lines are
    // gathered in logs so a test can demand that a run produced none.
    TouchControlsTest() {
        test::RegisterOnce(RegisterUiTypes);
        test::RegisterOnce(RegisterInputTypes);
        test::RegisterOnce(RegisterTestPlayer);
        Application::SetScreen(1920, 1080, 160.0f);
        Log::SetQuiet(true);
        Log::SetListener([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
        Build();
    }
    // The listener captures this, so it has to be removed before the fixture and its logs are
    // gone; the quiet flag is reset for later tests.
    ~TouchControlsTest() override {
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }

    // Puts both anchors on one point, so position is an offset from that point of the parent.
    // Inside the fixture and its tests this name hides the type engine::Rect.
    static RectTransform* Rect(GameObject* o, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size) {
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }

    // Canvas_controller: a joystick area on the left (base 300 wide at (300, 300)), a jump pad
    // on the right, and a pause button.
    void Build() {
        // Overwrites player, joystick, jump and watcher, so a second call points the fixture at
        // the newly built objects.
        GameObject* playerObject = GameObject::Create("Tirlo");
        player = playerObject->AddComponent<Player>();
        Ref<GameObject> p(playerObject);
        GameObject* canvas = GameObject::Create("Canvas_controller");
        canvas->AddComponent<Canvas>();
        GameObject* area = GameObject::Create("Joystick", canvas);
        // Inactive while it is being wired, so the joystick first becomes active with its rects
        // and calls already set.
        area->SetActive(false);
        Rect(area, {0, 0}, {480, 540}, {960, 1080});
        GameObject* base = GameObject::Create("Base", area);
        RectTransform* baseRt = Rect(base, {0, 0}, {300, 300}, {300, 300});
        GameObject* knob = GameObject::Create("Knob", base);
        // Anchored to the middle of the base, so a zero offset is the knob's rest position.
        RectTransform* knobRt = Rect(knob, {0.5f, 0.5f}, {0, 0}, {100, 100});
        joystick = area->AddComponent<TouchJoystick>();
        joystick->baseRect = Ref<RectTransform>(baseRt);
        joystick->knobRect = Ref<RectTransform>(knobRt);
        joystick->onMove.push_back({p, "Move", {}});
        joystick->onMoveEnd.push_back({p, "MoveEnd", {}});
        area->SetActive(true);

        GameObject* pad = GameObject::Create("Jump", canvas);
        Rect(pad, {1, 0}, {-200, 200}, {200, 200});
        jump = pad->AddComponent<TouchButton>();
        jump->onDown.push_back({p, "Down", {}});
        jump->onUp.push_back({p, "Up", {}});
        jump->onTouchStart.push_back({p, "Tap", {}});

        GameObject* pauseObject = GameObject::Create("Pause", canvas);
        Rect(pauseObject, {1, 1}, {-100, -100}, {100, 100});
        // The 2 is the argument handed to Pause, which logs it as "pause 2".
        pauseObject->AddComponent<Button>()->onClick.push_back({p, "Pause", 2});

        watcher = GameObject::Create("Watcher")->AddComponent<BackWatcher>();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(1.0 / 60.0);
        }
    }

    // Must stay above the two systems, whose initialisers use it.
    Runtime runtime;
    InputSystem& input = runtime.GetOrCreateSystem<InputSystem>();
    Player* player = nullptr;
    TouchJoystick* joystick = nullptr;
    TouchButton* jump = nullptr;
    BackWatcher* watcher = nullptr;
    std::vector<std::string> logs;
};

TEST_F(TouchControlsTest, AScriptedRunReportsEveryHeldFrameAndReplaysExactly) {
    auto script = InputScript::Parse(nlohmann::json::parse(R"({"events": [
        {"frame": 3, "joystick": [0, 1]},
        {"frame": 5, "buttonDown": "Jump"},
        {"frame": 6, "joystick": [0.6, 0.8]},
        {"frame": 6, "buttonUp": "Jump"},
        {"frame": 8, "joystick": null},
        {"frame": 9, "back": true},
        {"frame": 10, "click": "Canvas_controller/Pause"}
    ]})"));
    input.SetScript(script);
    Time::SetTimeScale(0.0f);  // clicks and controls work with the game paused
    // Two frames more than the last event needs, so a stray late report would show up in the log.
    Run(12);
    // The stick is held from frame 3 until null lets go on 8, giving one move on each of frames 3
    // to 7, with the new vector from 6 on. On frame 5 the jump button reports its tap, then its
    // down, and both come before the move. Back on 9 reaches the watcher, not the player.
    const std::vector<std::string> expected = {"move 3", "move 4", "tap 5",  "down 5", "move 5",
                                               "up 6",   "move 6", "move 7", "end 8",  "pause 2"};
    EXPECT_EQ(player->log, expected);
    EXPECT_EQ(player->moves.front(), glm::vec2(0, 1));
    EXPECT_EQ(player->moves.back(), glm::vec2(0.6f, 0.8f));
    EXPECT_EQ(watcher->frames, std::vector<uint64_t>{9});
    EXPECT_FALSE(joystick->isHeld());

    // The same script in a fresh world gives the same run.
    std::vector<std::string> first = player->log;
    {
        // The new Runtime has to exist before Build, so that the objects are made in it. The log
        // matches line for line because frame counting starts over with it. Afterwards the
        // fixture's pointers refer to this second world, so code below the block must not use
        // them.
        Runtime again;
        Build();
        again.GetOrCreateSystem<InputSystem>().SetScript(script);
        Time::SetTimeScale(0.0f);
        for (int i = 0; i < 12; ++i) {
            again.Step(1.0 / 60.0);
        }
        EXPECT_EQ(player->log, first);
    }
    // The message is evaluated only on failure, so front() is not reached while logs is empty.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(TouchControlsTest, ATouchDragsTheKnobWithinItsRadius) {
    Run(1);
    const float r = joystick->radiusPixels();
    EXPECT_FLOAT_EQ(r, 100.0f);  // the whole knob stays on the base: (300 - 100) / 2
    // Half a radius to the right of the base's centre, x = 350, must read as (0.5, 0).
    input.QueuePointerDown(0, {300 + 0.5f * r, 300});
    Run(1);
    ASSERT_EQ(player->moves.size(), 1u);
    EXPECT_NEAR(player->moves[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(player->moves[0].y, 0.0f, 1e-5f);
    // Dragged far beyond the rim: full deflection, length 1, and the knob stops at the rim.
    input.QueuePointerMove(0, {300, 300 - 3 * r});
    // Two held frames add two reports to the first one, which makes the three counted below.
    Run(2);
    EXPECT_NEAR(glm::length(player->moves.back()), 1.0f, 1e-5f);
    EXPECT_NEAR(player->moves.back().y, -1.0f, 1e-5f);
    glm::vec2 knob = joystick->knobRect->screenRect().center();
    EXPECT_NEAR(knob.y, 300 - r, 0.01f);
    EXPECT_EQ(player->moves.size(), 3u);  // every frame while held
    input.QueuePointerUp(0, {300, 300 - 3 * r});
    Run(2);
    // The release is reported on the first of the two frames, hence one less than the current
    // count; the second frame adds nothing.
    EXPECT_EQ(player->log.back(), "end " + std::to_string(Time::frameCount() - 1));
    EXPECT_EQ(player->moves.size(), 3u);
    EXPECT_NEAR(joystick->knobRect->screenRect().center().y, 300.0f, 0.01f);

    // A floating base jumps under the finger.
    joystick->floating = true;
    // Inside the joystick's area, which spans x from 0 to 960, but well away from the base at
    // (300, 300).
    input.QueuePointerDown(0, {600, 700});
    Run(1);
    EXPECT_NEAR(joystick->baseRect->screenRect().center().x, 600.0f, 0.01f);
    EXPECT_TRUE(joystick->isHeld());
    EXPECT_EQ(player->moves.size(), 3u);  // held at its centre: nothing to report
    // Taps elsewhere on the screen are not the joystick's.
    input.QueuePointerUp(0, {600, 700});
    // x = 1200 lies to the right of the area, so this second pointer must not take hold of the
    // joystick.
    input.QueuePointerDown(1, {1200, 500});
    Run(1);
    EXPECT_FALSE(joystick->isHeld());
}

TEST_F(TouchControlsTest, TheKnobStaysInsideItsBaseAtAnyCanvasScale) {
    // The canvas scales with the screen: a fixed radius in pixels would fit only one of these.
    const glm::ivec2 screens[] = {{1920, 1080}, {1280, 720}, {800, 480}, {2560, 1080}};
    const glm::vec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6f, -0.8f}};
    for (glm::ivec2 screen : screens) {
        Application::SetScreen(screen.x, screen.y, 160.0f);
        for (glm::vec2 direction : directions) {
            // Gives the canvas a frame at the new screen size before the base's position is read.
            Run(1);
            const glm::vec2 centre = joystick->baseRect->screenRect().center();
            // A whole screen width of drag is far beyond the knob's radius at these sizes, so the
            // knob is always at its limit when measured.
            const float reach = static_cast<float>(screen.x);
            input.QueuePointerDown(0, centre);
            input.QueuePointerMove(0, centre + direction * reach);
            Run(1);
            // Qualified from the global namespace because the fixture's function Rect hides the
            // type here.
            const ::engine::Rect base = joystick->baseRect->screenRect();
            const ::engine::Rect knob = joystick->knobRect->screenRect();
            const float gap = glm::distance(knob.center(), base.center());
            // The knob's far edge is its distance from the centre plus half its width: on the
            // 1920x1080 screen 100 + 50 = 150, exactly half the base's 300. The 0.01 allows for
            // rounding.
            EXPECT_LE(gap + knob.width() * 0.5f, base.width() * 0.5f + 0.01f)
                << screen.x << "x" << screen.y;
            // Still a full deflection at the knob's limit.
            EXPECT_NEAR(glm::length(player->moves.back()), 1.0f, 1e-5f);
            // Lets go so that the next direction starts with a fresh press at the centre.
            input.QueuePointerUp(0, centre + direction * reach);
            Run(1);
        }
    }
}

TEST_F(TouchControlsTest, TheMoveEndSeesTheFloatingBaseWhereItWasLetGo) {
    joystick->floating = true;
    Run(1);
    // Read before the touch, as the floating base moves away from it.
    const glm::vec2 rest = joystick->baseRect->screenRect().center();
    // A position the checks below do not accept, so they fail if moveEnded is never raised.
    glm::vec2 baseAtEnd(-1.0f);
    glm::vec2 knobAtEnd(-1.0f);
    // Reads the rects during the event itself; after the step they are already back at rest and
    // would tell nothing.
    joystick->moveEnded.Subscribe([&] {
        baseAtEnd = joystick->baseRect->screenRect().center();
        knobAtEnd = joystick->knobRect->screenRect().center();
    });
    input.QueuePointerDown(0, {600, 700});
    // A drag of 200 pixels, past the radius of 100, so the knob is held at the rim, at x = 700.
    input.QueuePointerMove(0, {800, 700});
    Run(2);
    input.QueuePointerUp(0, {800, 700});
    Run(1);
    // rfind with position 0 matches at the start alone, so this tests for the prefix whatever the
    // frame number.
    EXPECT_EQ(player->log.back().rfind("end ", 0), 0u);
    EXPECT_NEAR(baseAtEnd.x, 600.0f, 0.01f);
    EXPECT_NEAR(baseAtEnd.y, 700.0f, 0.01f);
    EXPECT_NEAR(knobAtEnd.x, 600.0f + joystick->radiusPixels(), 0.01f);
    // Then both go back to rest.
    EXPECT_NEAR(glm::distance(joystick->baseRect->screenRect().center(), rest), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(joystick->knobRect->screenRect().center(), rest), 0.0f, 0.01f);
}

TEST_F(TouchControlsTest, KeysAndTheGamepadDriveTheSameControls) {
    input.QueueKey(KeyCode::W, true);
    input.QueueKey(KeyCode::D, true);
    input.QueueKey(KeyCode::Space, true);
    Run(2);
    ASSERT_EQ(player->moves.size(), 2u);
    // W and D together give a diagonal scaled to length 1, not (1, 1).
    EXPECT_NEAR(player->moves[0].x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(glm::length(player->moves[0]), 1.0f, 1e-5f);
    EXPECT_TRUE(jump->isPressed());
    input.QueueKey(KeyCode::W, false);
    input.QueueKey(KeyCode::D, false);
    input.QueueKey(KeyCode::Space, false);
    Run(1);
    EXPECT_FALSE(jump->isPressed());

    // An axis is set as a level rather than queued as a press and release, so it stays deflected
    // until it is set again.
    input.SetGamepadAxis(GamepadAxis::LeftX, -1.0f);
    input.QueueGamepadButton(GamepadButton::South, true);
    input.QueueGamepadButton(GamepadButton::East, true);
    Run(1);
    EXPECT_EQ(player->moves.back(), glm::vec2(-1, 0));
    EXPECT_TRUE(jump->isPressed());
    // East acts as the back key and is seen on this frame, the fourth.
    EXPECT_EQ(watcher->frames, std::vector<uint64_t>{Time::frameCount()});
    input.SetGamepadAxis(GamepadAxis::LeftX, 0.05f);  // drift within the dead zone
    Run(1);
    EXPECT_FALSE(joystick->isHeld());
    // Buttons are driven before the stick reports, within a frame.
    const std::vector<std::string> expected = {"tap 1", "down 1", "move 1", "move 2", "up 3",
                                               "end 3", "tap 4",  "down 4", "move 4", "end 5"};
    EXPECT_EQ(player->log, expected);
}

TEST_F(TouchControlsTest, FAndTheWestButtonPressTheThrowButtonOnly) {
    GameObject* pad = GameObject::Create("Throw", GameObject::Find("Canvas_controller"));
    Rect(pad, {1, 0}, {-450, 200}, {150, 150});
    auto* fire = pad->AddComponent<TouchButton>();
    // Names the control this button answers to; the object's own name is a separate setting.
    fire->buttonName = "Throw";
    int throws = 0;
    fire->down.Subscribe([&] { ++throws; });

    input.QueueKey(KeyCode::F, true);
    Run(2);
    EXPECT_TRUE(fire->isPressed());
    EXPECT_FALSE(jump->isPressed());
    input.QueueKey(KeyCode::F, false);
    // Queued together with the release of F, so both land in the same step and the button goes
    // from one source to the other without being let go.
    input.QueueGamepadButton(GamepadButton::West, true);
    Run(1);
    EXPECT_TRUE(fire->isPressed()) << "one held source hands over to the other";
    input.QueueGamepadButton(GamepadButton::West, false);
    input.QueueKey(KeyCode::Space, true);
    Run(1);
    EXPECT_FALSE(fire->isPressed());
    EXPECT_TRUE(jump->isPressed());
    // Two held frames and the handover to the gamepad still count as a single press.
    EXPECT_EQ(throws, 1);
}

TEST(InputScriptTest, MalformedScriptsAreContentErrors) {
    // In order: a frame below 1, an unknown event, two events in one entry, a vector with one
    // number, an unknown key, an entry without an event, and an object without "events".
    const char* bad[] = {
        R"({"events": [{"frame": 0, "back": true}]})",
        R"({"events": [{"frame": 2, "jump": true}]})",
        R"({"events": [{"frame": 2, "back": true, "click": "A"}]})",
        R"({"events": [{"frame": 2, "joystick": [1]}]})",
        R"({"events": [{"frame": 2, "keyDown": "Hyper"}]})",
        R"({"events": [{"frame": 2}]})",
        R"({"steps": []})",
    };
    for (const char* json : bad) {
        EXPECT_THROW(InputScript::Parse(nlohmann::json::parse(json)), ContentError) << json;
    }
    // Frames apply in order; a frame's actions keep the file's order.
    auto script = InputScript::Parse(nlohmann::json::parse(
        R"([{"frame": 5, "keyDown": "A"}, {"frame": 2, "back": true}, {"frame": 5, "keyUp": "A"}])"));
    // The bare array loads like an object holding "events". The assertion also guards the indexing
    // below, where the back event of frame 2 has moved ahead of the two from frame 5.
    ASSERT_EQ(script.actions().size(), 3u);
    EXPECT_EQ(script.actions()[0].frame, 2u);
    EXPECT_EQ(script.actions()[1].kind, InputScript::Kind::KeyDown);
    EXPECT_EQ(script.actions()[2].kind, InputScript::Kind::KeyUp);
}

}  // namespace
}  // namespace engine
