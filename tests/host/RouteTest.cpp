/*
 * Plays each route listed in routes.json headless and reports every way it falls short as a test
 * failure. PlayRoute turns a route and its input script into a RouteRun, and Faults compares that
 * run with what the route's line asks for. The other tests check the table itself, then Faults,
 * once on a real run that stands still and once on runs filled in by hand.
 */
#include "tests/host/RouteTestSupport.h"

#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace host::test {
namespace {

const std::string kContent = GLUBBARA_CONTENT_DIR;
const std::string kRoutes = kContent + "/input/routes.json";

class Routes : public game::test::GameTestFixture, public ::testing::WithParamInterface<Route> {};

// Each bot route of the table, played headless: it must do what its line says.
TEST_P(Routes, FinishAndMeetTheirMissions) {
    const Route& route = GetParam();
    const RouteRun run = PlayRoute(route, kContent, kContent + "/input/" + route.input);
    std::string medals = "none";
    // A failed run, or a level without medal times, leaves this list empty, so it is indexed only
    // when all three are there.
    if (run.medals.size() == 3) {
        medals =
            fmt::format("wood {} iron {} gold {}", run.medals[0], run.medals[1], run.medals[2]);
    }
    std::printf("route %s by %s: %s %.2f s; level %d medal times %s\n", route.scene.c_str(),
                route.input.c_str(), run.finished ? "finished in" : "not finished, clock at",
                run.endTime, run.level, medals.c_str());
    // ADD_FAILURE does not stop the test, so one run reports all its faults.
    for (const std::string& fault : Faults(route, run)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Routes, ::testing::ValuesIn(LoadRoutes(kRoutes)),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "level_2" with "level_2_boxes.json" becomes
                             // "level_2_level_2_boxes".
                             std::string name = info.param.scene + "_" + info.param.input;
                             name = name.substr(0, name.rfind('.'));
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// The table itself: its scenes are shipped, its scripts are there, each route is listed once.
TEST(RouteTable, NamesShippedScenesAndScriptsOnce) {
    const std::vector<Route> routes = LoadRoutes(kRoutes);
    // LoadRoutes returns an empty list when the file cannot be opened, which would leave the suite
    // above with no routes to play.
    ASSERT_FALSE(routes.empty()) << kRoutes;
    std::ifstream in(kContent + "/build.json");
    const auto scenes = nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
    std::set<std::string> seen;
    for (const Route& r : routes) {
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), r.scene), scenes.end()) << r;
        EXPECT_TRUE(std::filesystem::is_regular_file(kContent + "/input/" + r.input)) << r;
        // The seed is left out of the key because test names leave it out too: the same pair under
        // two seeds would give two tests one name.
        EXPECT_TRUE(seen.insert(r.scene + "/" + r.input).second) << "listed twice: " << r;
        for (int slot : r.missions) {
            EXPECT_TRUE(slot >= 0 && slot <= 2) << r << ": mission " << slot;
        }
    }
}

using RouteFaults = game::test::GameTestFixture;

TEST_F(RouteFaults, ARouteThatStandsStillIsNotFinishedAndMeetsNoMission) {
    // The input name here only labels the messages; the script played is the fixture passed below.
    const Route route{"hazards", "stand.json", 1, true, {0, 1}};
    const RouteRun run = PlayRoute(route, kContent, HOST_FIXTURES "/routes/stand.json");
    EXPECT_EQ(Faults(route, run),
              (std::vector<std::string>{
                  "hazards by stand.json (seed 1): the level is not finished",
                  "hazards by stand.json (seed 1): mission 0 (gold) is not met",
                  "hazards by stand.json (seed 1): mission 1 (secret) is not met"}));
}

TEST(RouteFaultsOfARun, MainRoutesKeepTheirGoldTimeTenPercentAbove) {
    RouteRun run;
    run.finished = true;
    run.endTime = 50.0f;
    run.met = {1, 1, 1};
    const Route main{"level_2", "level_2.json", 1, true, {0}};
    const Route other{"level_2", "level_2_boxes.json", 1, true, {0}};
    struct Case {
        const Route* route;
        std::vector<int> medals;
        size_t faults;
    };
    // With an end time of 50 s the gold limit is 55: 55 passes, 54 is one fault, and so are
    // missing medals. The last case has the same 54 but no fault, as its input is not named after
    // its scene.
    for (const Case& c : {Case{&main, {90, 70, 55}, 0}, Case{&main, {90, 70, 54}, 1},
                          Case{&main, {}, 1}, Case{&other, {90, 70, 54}, 0}}) {
        run.medals = c.medals;
        EXPECT_EQ(Faults(*c.route, run).size(), c.faults)
            << *c.route << " gold " << (c.medals.empty() ? 0 : c.medals[2]);
    }
    // No kinds were filled in, so the unmet slot 1 is reported as "?".
    run.met = {1, 0, 1};
    const Route second{"level_2", "level_2_secret.json", 1, false, {1}};
    EXPECT_EQ(Faults(second, run),
              std::vector<std::string>{"level_2 by level_2_secret.json (seed 1): mission 1 (?) is "
                                       "not met"});
}

}  // namespace
}  // namespace host::test
