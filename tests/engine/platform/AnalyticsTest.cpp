/*
 * Checks analytics logging at three levels: the writer that puts each event on a line of JSON, a
 * recorder that keeps events in memory for tests, and the global Analytics access point that
 * forwards to whichever services are set. Plain events are accepted from the start, while the file
 * writer drops design events until Initialize is called. The writer's tests run in a temporary
 * folder with a fixed clock and captured log, and read the file back to compare it with what was
 * sent.
 */
#include "engine/platform/Analytics.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/ManualDeviceClock.h"

#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/AnalyticsRecorder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

using nlohmann::json;
using test::Utc;

// Returns one parsed value per line in file order. A file that cannot be opened yields an empty
// list, which the callers' size checks then catch.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        lines.push_back(json::parse(text));  // throws, and fails the test, on a bad line
    }
    return lines;
}

class JsonlAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Clocks::SetDevice(&clock_); }
    // The clock is a member of the fixture, so the global pointer to it has to be cleared before
    // the fixture goes away.
    void TearDown() override { Clocks::SetDevice(nullptr); }

    test::TempFolder folder_;
    test::LogCapture log_;
    // The 250 milliseconds make the fraction visible: the expected stamp ends in 01:30:00.250Z.
    ManualDeviceClock clock_{Utc(2026, 3, 29, 1, 30) + std::chrono::milliseconds{250}};
};

TEST_F(JsonlAnalyticsTest, EachEventIsOneJsonLineWithNameParamAndValue) {
    JsonlAnalytics analytics(folder_.Path());
    analytics.LogEvent("MenuScene");
    analytics.LogEvent("Launch_3", "level", 3);
    analytics.LogEvent("Share", "from", "level");
    analytics.Initialize();
    analytics.NewDesignEvent("Level:1:Start");
    // Widened to double, 41.7f is about 41.7000008, which would not equal the 41.7 expected below.
    // The number must therefore be written as the short decimal that stands for the float.
    analytics.NewDesignEvent("Timer:4", 41.7f);
    analytics.NewDesignEvent("Tutorial:double_jump", 1.0f);

    // Read while the writer is still open: every line must already be in the file.
    const std::vector<json> expected = {
        {{"service", "event"}, {"name", "MenuScene"}, {"param", nullptr}, {"value", nullptr}},
        {{"service", "event"}, {"name", "Launch_3"}, {"param", "level"}, {"value", 3}},
        {{"service", "event"}, {"name", "Share"}, {"param", "from"}, {"value", "level"}},
        {{"service", "design"}, {"name", "Level:1:Start"}, {"param", nullptr}, {"value", nullptr}},
        {{"service", "design"}, {"name", "Timer:4"}, {"param", nullptr}, {"value", 41.7}},
        {{"service", "design"},
         {"name", "Tutorial:double_jump"},
         {"param", nullptr},
         {"value", 1.0}},
    };
    std::vector<json> lines = ReadLines(analytics.File());
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].value("time", ""), "2026-03-29T01:30:00.250Z");
        // The time was checked on its own above; it is removed because the expected objects do not
        // carry it.
        lines[i].erase("time");
        EXPECT_EQ(lines[i], expected[i]) << lines[i].dump();
    }
    // The comparison above would also accept 3.0, since the JSON library treats equal integers and
    // floating numbers as equal. This makes sure that an int stays an integer.
    EXPECT_TRUE(lines[1]["value"].is_number_integer());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsonlAnalyticsTest, DesignEventsBeforeInitializeAreDroppedWithOneWarning) {
    JsonlAnalytics analytics(folder_.Path());
    analytics.NewDesignEvent("Launch:1", 1.0f);
    analytics.NewDesignEvent("Launch:2", 1.0f);
    analytics.LogEvent("MenuScene");  // the event service needs no start
    analytics.Initialize();
    analytics.NewDesignEvent("Launch:3", 1.0f);

    std::vector<json> lines = ReadLines(analytics.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "MenuScene");
    EXPECT_EQ(lines[1]["name"], "Launch:3");
    // Two events were dropped, but only the first is reported, by its name.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].text.find("Launch:1"), std::string::npos);
}

TEST_F(JsonlAnalyticsTest, AppendsAcrossRunsAndSurvivesOddNames) {
    {
        // The inner scope closes the first writer before the second opens the same folder, so
        // finding both lines proves that the file is extended and not emptied.
        JsonlAnalytics first(folder_.Path());
        first.LogEvent("Skins", "theme", "Render_Base_Skin");
    }
    JsonlAnalytics second(folder_.Path());
    // The bytes ff, fe and a lone c3 are not valid UTF-8, and nlohmann's default dump throws on
    // such text. The newline must be escaped as well, or this event would take up two lines and
    // break the parsing.
    second.LogEvent("bad \xff utf-8 \"quoted\"\nnewline", "p\xfe", "v\xc3");
    std::vector<json> lines = ReadLines(second.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["value"], "Render_Base_Skin");
    EXPECT_NE(lines[1]["name"].get<std::string>().find("\"quoted\"\nnewline"), std::string::npos);
}

TEST_F(JsonlAnalyticsTest, AFolderThatCannotBeWrittenDropsEventsWithAWarning) {
    // A regular file stands where the writer expects its folder, so no log file can be made
    // beneath it.
    std::ofstream(folder_.Path() / "file") << "not a folder";
    JsonlAnalytics analytics(folder_.Path() / "file");
    analytics.LogEvent("MenuScene");
    analytics.Initialize();
    analytics.NewDesignEvent("Level:1:Start");
    // Both events are lost, yet there is one warning for the writer and not one per event.
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// What the state dump lists: this writer's events in order, as the file has them but without
// their time, so that two runs compare equal; kept even when the file cannot be written.
TEST_F(JsonlAnalyticsTest, SentListsThisRunsEventsInOrderWithoutTheirTime) {
    {
        JsonlAnalytics earlier(folder_.Path());
        earlier.LogEvent("MenuScene");
    }
    JsonlAnalytics analytics(folder_.Path());
    // Sent before Initialize, so it must be missing from the file and from Sent alike.
    analytics.NewDesignEvent("Launch:1", 1.0f);  // dropped: not sent
    analytics.LogEvent("Launch_3", "level", 3);
    analytics.Initialize();
    analytics.NewDesignEvent("Timer:4", 41.7f);
    analytics.LogEvent("Share", "from", "level");
    const json expected = json::array({
        {{"service", "event"}, {"name", "Launch_3"}, {"param", "level"}, {"value", 3}},
        {{"service", "design"}, {"name", "Timer:4"}, {"param", nullptr}, {"value", 41.7}},
        {{"service", "event"}, {"name", "Share"}, {"param", "from"}, {"value", "level"}},
    });
    EXPECT_EQ(analytics.Sent(), expected);
    std::vector<json> lines = ReadLines(analytics.File());
    ASSERT_EQ(lines.size(), 4u);  // the earlier writer's line, then these
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The offset of 1 skips the line left by the earlier writer, which is in the file but not
        // part of this writer's Sent list.
        lines[i + 1].erase("time");
        EXPECT_EQ(lines[i + 1], expected[i]);
    }

    std::ofstream(folder_.Path() / "file") << "not a folder";
    JsonlAnalytics unwritable(folder_.Path() / "file");
    unwritable.LogEvent("MenuScene");
    // Sent does not depend on the file: the event is listed although it could not be written.
    EXPECT_EQ(unwritable.Sent().size(), 1u);
    EXPECT_EQ(unwritable.Sent()[0]["name"], "MenuScene");
}

TEST(AnalyticsRecorderTest, KeepsEveryEventInOrder) {
    test::AnalyticsRecorder recorder;
    recorder.LogEvent("Skip_show");
    recorder.LogEvent("UseBoost", "boost", "shield");
    recorder.LogEvent("emerald_unlock_level", "level", 7);
    recorder.Initialize();
    recorder.NewDesignEvent("Die:3:Crabe");
    recorder.NewDesignEvent("Timer:3", 52.25f);

    // An event without a parameter is kept with an empty name and an empty value. Text values are
    // compared as std::string and the number as an int, so their types must survive recording.
    EXPECT_EQ(recorder.Events(), (std::vector<AnalyticsEvent>{
                                     {"Skip_show", "", {}},
                                     {"UseBoost", "boost", std::string("shield")},
                                     {"emerald_unlock_level", "level", 7},
                                 }));
    // A design event logged without a value is kept as nullopt, which stays distinct from a value
    // of 0.
    EXPECT_EQ(recorder.DesignEvents(), (std::vector<DesignEvent>{
                                           {"Die:3:Crabe", std::nullopt},
                                           {"Timer:3", 52.25f},
                                       }));
    EXPECT_EQ(recorder.InitializeCount(), 1);
    recorder.Clear();
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE(recorder.DesignEvents().empty());
}

TEST(AnalyticsTest, DropsEventsUntilServicesAreSet) {
    // With no service set, both accessors must still return something that can be called.
    Analytics::Events().LogEvent("MenuScene");  // nothing to see, nothing to crash
    Analytics::Design().NewDesignEvent("Level:1:Start", 1.0f);

    test::AnalyticsRecorder recorder;
    // One recorder plays both services, but each is registered on its own and its events land in
    // separate lists.
    Analytics::SetEvents(&recorder);
    Analytics::SetDesign(&recorder);
    Analytics::Events().LogEvent("Rez", "level", "4");
    Analytics::Design().Initialize();
    Analytics::Design().NewDesignEvent("Level:4:gold");
    // Taken out again while the recorder still exists, since the global access point must not keep
    // pointing to a local object. The event after this goes nowhere, as the single recorded entry
    // shows.
    Analytics::SetEvents(nullptr);
    Analytics::SetDesign(nullptr);
    Analytics::Events().LogEvent("after");

    EXPECT_EQ(recorder.Events(), (std::vector<AnalyticsEvent>{{"Rez", "level", std::string("4")}}));
    EXPECT_EQ(recorder.DesignEvents(), (std::vector<DesignEvent>{{"Level:4:gold", std::nullopt}}));
    EXPECT_EQ(recorder.InitializeCount(), 1);
}

}  // namespace
}  // namespace engine
