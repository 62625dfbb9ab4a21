/*
 * Plays a shipped scene for a test by stepping the runtime one sixtieth of a second at a time. A
 * test of a level calls Load first, because the path lookups search the runtime's root objects,
 * then advances with Frames or RunUntil. Keys are only queued on the input system, so they need a
 * later step to be felt. A path that matches nothing gives null or false, and Click turns that
 * null into a test failure.
 */
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/ui/Button.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace game::test {

// A shipped level played in the test's world, frame by frame at 60 frames a second.
class ScreensWorld : public GameTestFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ScreensWorld() { engine::Application::SetSystemLanguage("English"); }
    // The time scale is static, so a test that ends on a paused level would otherwise leave its
    // clock stopped for the next one.
    ~ScreensWorld() override { engine::Time::SetTimeScale(1.0f); }

    void Load(const std::string& scene) {
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        runtime.scenes().LoadNow(scene);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Until `seconds` of game time have passed since the level loaded.
    void RunUntil(double seconds) {
        // The margin absorbs rounding in the summed frames: 60 steps may add up to a hair under
        // 1.0, and a 61st must not run. Game time has to be moving, or the loop has no end.
        while (engine::Time::time() < seconds - 1e-6) {
            runtime.Step(kFrame);
        }
    }

    // Any object of the world by its path from a root, active or not.
    engine::GameObject* At(std::string_view path) const {
        const size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        for (engine::GameObject* r : runtime.RootObjects()) {
            if (r->name() != root) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return r;
            }
            // "Panel_tuto/BD/page_7" splits into the root "Panel_tuto" and the rest "BD/page_7". A
            // root without that rest does not end the search, since another root may share its
            // name.
            if (engine::Transform* t = r->transform().Find(std::string(path.substr(slash + 1)))) {
                return &t->gameObject();
            }
        }
        return nullptr;
    }
    template <typename T>
    T* On(std::string_view path) const {
        engine::GameObject* object = At(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    bool Active(std::string_view path) const {
        engine::GameObject* object = At(path);
        return object && object->activeInHierarchy();
    }

    void Click(std::string_view path) {
        auto* button = On<engine::Button>(path);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->Click()) << path;
    }
    void Key(engine::KeyCode key, bool down) {
        runtime.GetOrCreateSystem<engine::InputSystem>().QueueKey(key, down);
    }
    void GamepadButton(engine::GamepadButton button) {
        auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
        input.QueueGamepadButton(button, true);
        // Press and release each get a step, so there is one whole frame with the button down.
        runtime.Step(kFrame);
        input.QueueGamepadButton(button, false);
        runtime.Step(kFrame);
    }
    int EventCount(std::string_view name) const {
        int count = 0;
        for (const auto& e : analytics.Events()) {
            count += e.name == name ? 1 : 0;
        }
        return count;
    }
};

}  // namespace game::test
