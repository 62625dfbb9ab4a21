#pragma once

#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "host/GameHost.h"

#include "tests/host/KeptAnalytics.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host::test {

// A scene played headless from its input script, looked at through the state dump after a
// given number of frames. Each test has a data folder of its own.
class ScenarioTest : public game::test::GameTestFixture {
protected:
    // The menu's countdowns (the card shop's, the gifts', the lives') read the clocks: held still
    // at Friday the 25th of December 2026, 10:00 in Paris, two runs show the same texts however
    // long they take. A test that needs another day sets its own.
    ScenarioTest() : device(engine::Instant{}, "Europe/Paris"), trusted(engine::Instant{}) {
        const engine::Instant now = device.FromLocal({2026, 12, 25, 10, 0, 0});
        device.Set(now);
        trusted.Set(now);
        engine::Clocks::SetDevice(&device);
        engine::Clocks::SetTrusted(&trusted);
    }

    // The scene and its script, content/input/<script>.json, at 60 frames a second.
    void Prepare(const std::string& scene, const std::string& script) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("glubbara-" + scene + "-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir.string();
        options.contentDir = GLUBBARA_CONTENT_DIR;
        options.scene = scene;
        options.dt = 1.0 / 60.0;
        options.inputFile = std::string(GLUBBARA_CONTENT_DIR) + "/input/" + script + ".json";
        options.stateOut = (dataDir / "state.json").string();
    }
    void TearDown() override {
        KeepAnalyticsLog(dataDir, CurrentTestName());
        std::filesystem::remove_all(dataDir);
    }

    // Runs the script for `frames` on what earlier runs saved and keeps the state; returns the
    // summary line.
    std::string After(int frames) {
        options.frames = frames;
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), 0) << out.str();
        std::ifstream in(options.stateOut);
        EXPECT_TRUE(in) << out.str();
        state = nlohmann::json::parse(in);
        return out.str();
    }
    // The same from a fresh install: nothing saved by an earlier run.
    std::string AfterFreshInstall(int frames) {
        KeepAnalyticsLog(dataDir, CurrentTestName() + "." + std::to_string(freshRuns_++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        return After(frames);
    }

    // The object at the path `key`, else the first one named `key`, wherever it is parented.
    const nlohmann::json& Object(const std::string& key) const {
        for (const auto& o : state["objects"]) {
            if (o["path"] == key) {
                return o;
            }
        }
        for (const auto& o : state["objects"]) {
            if (o["name"] == key) {
                return o;
            }
        }
        ADD_FAILURE() << "no object " << key;
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }
    // The first component of `type` on that object, with its `fields` (and `state`).
    const nlohmann::json& Component(const std::string& key, const std::string& type) const {
        const nlohmann::json& object = Object(key);
        if (object.contains("components")) {
            for (const auto& c : object["components"]) {
                if (c["type"] == type) {
                    return c;
                }
            }
        }
        ADD_FAILURE() << "no " << type << " on " << key;
        static const nlohmann::json none = {{"fields", nlohmann::json::object()}};
        return none;
    }
    const nlohmann::json& Fields(const std::string& key, const std::string& type) const {
        return Component(key, type)["fields"];
    }

    engine::ManualDeviceClock device;
    engine::ManualTrustedClock trusted;
    std::filesystem::path dataDir;
    HostOptions options;
    int freshRuns_ = 0;
    nlohmann::json state;
};

}  // namespace host::test
