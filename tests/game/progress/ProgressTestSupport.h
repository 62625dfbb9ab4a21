#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/prefs/PrefsStore.h"
#include "game/progress/Register.h"
#include "game/services/Register.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {

using engine::test::EndWorld;

// A fresh world for one test: an empty store, the analytics recorded, the log captured, and the
// content folder of the repository.
class ProgressWorld : public ::testing::Test {
protected:
    ProgressWorld() {
        engine::PrefsStore::SetCurrent(store.get());
        engine::Analytics::SetEvents(&analytics);
        engine::Analytics::SetDesign(&analytics);
        engine::Log::SetQuiet(true);
        engine::Log::SetListener(
            [this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
        RegisterServicesTypes();
        RegisterProgressTypes();
    }
    ~ProgressWorld() override {
        EndWorld(runtime);
        engine::Log::SetListener(nullptr);
        engine::Log::SetQuiet(false);
        engine::Analytics::SetEvents(nullptr);
        engine::Analytics::SetDesign(nullptr);
        engine::PrefsStore::SetCurrent(nullptr);
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::AnalyticsRecorder analytics;
    std::vector<std::string> logLines;
    // Last, so that the world (and its long-lived services) goes before the store.
    engine::Runtime runtime;
};

}  // namespace game::test
