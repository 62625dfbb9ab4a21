#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Register.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::uitest {

// Records the operations that bindings call on it.
class Receiver : public Component {
public:
    void Open(int n) { calls.push_back("Open " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Ping() { calls.push_back("Ping"); }
    void Moved(glm::vec2 v) {
        calls.push_back("Moved");
        vectors.push_back(v);
    }
    std::vector<std::string> calls;
    std::vector<glm::vec2> vectors;
};

// Has none of the operations: bindings must pass it by.
class Bystander : public Component {};

// The two test types above, and their vector operation.
void RegisterTestTypes();

// A world with a 1920x1080 screen and the UI types registered; log lines are captured.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        test::RegisterOnce(RegisterUiTypes);
        test::RegisterOnce(RegisterTestTypes);
        Application::SetScreen(1920, 1080, 160.0f);
        Log::SetQuiet(true);
        Log::SetListener([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    ~UiTest() override {
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // An element of `size` canvas units at `position` from the parent's centre.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, glm::vec2 position,
                                glm::vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }

    Runtime runtime;
    std::vector<std::string> logs;
};

}  // namespace engine::uitest
