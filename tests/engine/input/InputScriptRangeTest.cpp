/*
 * Checks the edges of InputScript::Parse: numbers too large for their target are refused with the
 * script and field named, and events written out of order are sorted by frame without disturbing
 * the order inside a frame. The first test goes through Error, which turns a refusal into text;
 * the second reads the parsed actions directly.
 */
#include "engine/data/ContentError.h"
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Returns the refusal's message, or an empty string when the script loads. Exceptions other than
// ContentError pass through and fail the calling test.
std::string Error(const std::string& json) {
    try {
        InputScript::Parse(nlohmann::json::parse(json), "script.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(InputScriptRangeTest, PointerIdsAndVectorsOutOfRangeAreRefusedNotWrapped) {
    // The refused pointers are ones a plain cast would hide: 256 and 4294967296 both become 0 in
    // eight bits, and 1.5 would be cut to 1. 1e39 is valid as a double but exceeds the largest
    // float, about 3.4e38. The last row shows that a frame may use the full unsigned 64-bit range.
    const struct {
        const char* event;
        const char* words;  // empty: the event loads
    } cases[] = {
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": 0})", ""},
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": 255})", ""},
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": 256})", "0 to 255"},
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": 4294967296})", "0 to 255"},
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": 18446744073709551615})", "0 to 255"},
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": -1})", "0 to 255"},
        {R"({"frame": 1, "pointerDown": [1, 2], "pointer": 1.5})", "0 to 255"},
        {R"({"frame": 1, "pointerMove": [1e39, 2]})", "out of range"},
        {R"({"frame": 1, "joystick": [0, -1e300]})", "out of range"},
        {R"({"frame": 18446744073709551615, "back": true})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const std::string error = Error(std::string(R"({"events": [)") + c.event + "]}");
        if (*c.words == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find("script.json: field 'events[0]'"), std::string::npos) << error;
            EXPECT_NE(error.find(c.words), std::string::npos) << error;
        }
    }
}

TEST(InputScriptRangeTest, ShuffledEventsComeOutInFrameOrderKeepingTheFileOrderWithinAFrame) {
    // Three keys pressed on each of 2000 frames, written in a shuffled frame order.
    std::vector<uint64_t> frames;
    for (uint64_t f = 1; f <= 2000; ++f) {
        frames.push_back(f);
    }
    // A fixed seed keeps the shuffle the same from run to run with the same standard library.
    std::mt19937 random(3);
    std::shuffle(frames.begin(), frames.end(), random);
    nlohmann::json events = nlohmann::json::array();
    for (uint64_t f : frames) {
        for (const char* key : {"W", "A", "S"}) {
            events.push_back({{"frame", f}, {"keyDown", key}});
        }
    }
    const InputScript script = InputScript::Parse({{"events", events}});
    const auto& actions = script.actions();
    ASSERT_EQ(actions.size(), 6000u);
    for (size_t i = 0; i < actions.size(); ++i) {
        // Three actions share a frame, so index 4 must be frame 4 / 3 + 1 = 2 and key 4 % 3 = 1,
        // which is A.
        ASSERT_EQ(actions[i].frame, i / 3 + 1) << i;
        const KeyCode expected[] = {KeyCode::W, KeyCode::A, KeyCode::S};
        ASSERT_EQ(actions[i].key, expected[i % 3]) << i;
    }
    EXPECT_EQ(script.lastFrame(), 2000u);
}

}  // namespace
}  // namespace engine
