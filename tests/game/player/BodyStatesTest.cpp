#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace game {
namespace {

// The character's states end early all the time (a flip cut by the landing, a squash by the next
// jump), and a state that leaves a channel alone keeps what the last one put there: a flip cut at
// half a turn left the body tilted until the next flip. So every state of the body's controllers
// sets its whole pose, at rest where it does not move it.
TEST(BodyStates, EveryStateOfTheBodysControllersSetsItsWholePose) {
    for (const char* controller : {"tirlo", "ghost"}) {
        std::ifstream in(std::string(GLUBBARA_CONTENT_DIR) + "/anim/" + controller + ".json");
        ASSERT_TRUE(in) << controller;
        const nlohmann::json file = nlohmann::json::parse(in);
        for (const nlohmann::json& state : file.at("states")) {
            for (const nlohmann::json& track : state.at("clip").at("tracks")) {
                for (const char* channel : {"position", "rotation", "scale"}) {
                    EXPECT_TRUE(track.contains(channel))
                        << controller << " state " << state.at("name") << " on " << track.at("path")
                        << " leaves its " << channel << " alone";
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
