#pragma once

#include "engine/core/Runtime.h"
#include "engine/input/InputCodes.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AnalyticsRecorder.h"
#include "tests/support/ScriptedGamesService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::test {

// The game's class-wide flags, events and tables as a fresh process has them: what every test
// starts from, and what a test that ends its world and starts another clears in between.
void ResetClassWideState();

// What every game test starts from, and what it leaves behind for the next one: the engine's and
// the game's types registered (once per process), a saved-state store of its own in a temporary
// folder, analytics recorded, the log captured, the physics layers at the engine's defaults, the
// random state seeded, the shipped content, a scripted games service, and every class-wide flag
// of the game cleared.
class GameTestFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 7;

    GameTestFixture();
    ~GameTestFixture() override;

    // Whether a log line contains `fragment`.
    bool Logged(std::string_view fragment) const;
    // How many log lines read exactly `line`.
    int LogCount(std::string_view line) const;
    // The paths of the design events sent so far that start with `prefix`, in order.
    std::vector<std::string> DesignEvents(std::string_view prefix) const;
    // The achievements whose unlock the games service confirmed (their saved flags at 1), by
    // name, in the order of the enumeration.
    static std::vector<std::string> UnlockedAchievements();
    // A tap of a key: pressed for one step of `dt`, released for the next.
    void PressKey(engine::KeyCode key, double dt = 1.0 / 60.0);

    engine::test::TempFolder dataFolder;
    std::unique_ptr<engine::PrefsStore> store;
    engine::test::AnalyticsRecorder analytics;
    // The games service the game sees: already signed in, answers a frame later.
    engine::ScriptedGamesService gamesService;
    std::vector<std::string> logLines;
    // Last, so that the world (and its long-lived services) goes before the store.
    engine::Runtime runtime;

private:
    std::string savedLanguage_;
    std::string savedContent_;
    std::string savedDataPath_;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
    float savedDpi_ = 0.0f;
    bool savedAndroid_ = false;
};

}  // namespace game::test
