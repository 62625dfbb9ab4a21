/*
 * Tests the games service that runs on the local machine, from the ranking rules up to its
 * on-screen windows. Requests to the service do not answer at once: their callbacks are queued and
 * run when the world steps, so a test makes a request, runs a frame and then reads the result. Day
 * and week bounds and unlock times come from the trusted clock, which the fixture replaces with a
 * manual one. Scores are times in milliseconds, so the lowest is the best.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/GamesAnswers.h"
#include "engine/platform/GamesBoard.h"
#include "engine/platform/GamesOverlay.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

using test::Utc;
using namespace std::chrono_literals;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kBoard = "board-one";

// Weeks begin on Monday. The cases sit on both sides of each bound: a Sunday's last second still
// belongs to the Monday six days earlier, and the next midnight starts a new week.
TEST(GamesBoardTest, SpansStartAtTheDaysAndTheWeeksMidnightInUtc) {
    const struct {
        Instant now;
        GamesTimeSpan span;
        Instant start;
    } cases[] = {
        {Utc(2026, 12, 24, 23, 59, 59), GamesTimeSpan::Daily, Utc(2026, 12, 24)},
        {Utc(2026, 12, 25), GamesTimeSpan::Daily, Utc(2026, 12, 25)},
        // 2026-12-27 is a Sunday, 2026-12-21 and 2026-12-28 Mondays.
        {Utc(2026, 12, 27, 23, 59, 59), GamesTimeSpan::Weekly, Utc(2026, 12, 21)},
        {Utc(2026, 12, 28), GamesTimeSpan::Weekly, Utc(2026, 12, 28)},
        {Utc(2026, 12, 21, 0, 0, 1), GamesTimeSpan::Weekly, Utc(2026, 12, 21)},
        // Across a year's end, and before 1970.
        {Utc(2027, 1, 1, 12), GamesTimeSpan::Weekly, Utc(2026, 12, 28)},
        {Utc(1969, 12, 31, 12), GamesTimeSpan::Weekly, Utc(1969, 12, 29)},
        {Utc(2026, 12, 24), GamesTimeSpan::AllTime, Instant::min()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(GamesBoard::SpanStart(c.span, c.now) == c.start)
            << test::Iso(c.now) << " span " << static_cast<int>(c.span);
    }
}

TEST(GamesBoardTest, RanksEachPlayersBestOfTheSpanLowestFirst) {
    const Instant monday = Utc(2026, 12, 21);
    const std::vector<GamesPostedScore> posted = {
        {"ann", 30000, monday + 1h}, {"bob", 25000, monday + 2h},
        {"ann", 24000, monday + 3h}, {"cid", 24000, monday + 4h},  // a tie: the earlier first
        {"dan", 10500, monday - 1s},                               // last week's
    };
    // Only scores from the given start on count, so dan's 10500, one second too early, is left out
    // although it is the lowest. Ann's 30000 gives way to her 24000, which leaves three players of
    // five posts.
    const std::vector<GamesScore> ranked = GamesBoard::Rank(posted, monday);
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_EQ(ranked[0], (GamesScore{"ann", 24000, "24000", 1}));
    // Equal values do not share a rank: cid posted the same 24000 an hour after ann and comes
    // second.
    EXPECT_EQ(ranked[1], (GamesScore{"cid", 24000, "24000", 2}));
    EXPECT_EQ(ranked[2], (GamesScore{"bob", 25000, "25000", 3}));
}

TEST(GamesAnswersTest, AnswersComeAtTheStartOfALaterFrameAndDieWithTheirWorld) {
    std::vector<std::string> heard;
    {
        Runtime world;
        GamesAnswers::Post([&] { heard.push_back("one"); });
        // The number is the count of frames to wait, so this is due in the third step, while the
        // one above comes in the first.
        GamesAnswers::Post([&] { heard.push_back("three"); }, 3);
        EXPECT_TRUE(heard.empty()) << "never inside the request";
        world.Step(kFrame);
        EXPECT_EQ(heard, std::vector<std::string>{"one"});
        // An answer that asks again is answered a frame later, not in the same pass.
        GamesAnswers::Post([&] {
            heard.push_back("asked");
            GamesAnswers::Post([&] { heard.push_back("asked again"); });
        });
        world.Step(kFrame);
        EXPECT_EQ(heard.back(), "asked");
        world.Step(kFrame);
        // In the third step both the answer delayed since the start and the one asked for in the
        // second step are due; the one posted first runs first.
        EXPECT_EQ(heard, (std::vector<std::string>{"one", "asked", "three", "asked again"}));
        // The world ends before another step, so this is dropped and must not turn up in the next
        // world.
        GamesAnswers::Post([&] { heard.push_back("too late"); });
        EXPECT_EQ(GamesAnswers::Pending(), 1u);
    }
    Runtime next;
    next.Step(kFrame);
    EXPECT_EQ(heard.back(), "asked again");
    EXPECT_EQ(GamesAnswers::Pending(), 0u);
}

class LocalGamesTest : public ::testing::Test {
protected:
    // The clock is a member and so exists before this body runs; the destructor clears the
    // override before the member goes away.
    LocalGamesTest() { Clocks::SetTrusted(&clock); }
    ~LocalGamesTest() override { Clocks::SetTrusted(nullptr); }

    LocalGamesService::Options Options(const std::string& name = "Zoë") const {
        LocalGamesService::Options options =
            LocalGamesService::FromConfig(nlohmann::json::parse(R"({
            "leaderboards": [{"id": "board-one", "title": "Level 1"},
                             {"id": "board-two", "title": "Level 2"}],
            "achievements": [{"id": "ach-a", "title": "First"}, {"id": "ach-b", "title": "Second"}],
            "rivals": {"names": ["Rita", "Sam"], "seconds": [20, 40]}
        })"));
        // Services made in one test share this file, so a second one finds what the first stored.
        options.file = folder.Path() / LocalGamesService::kFileName;
        options.playerName = name;
        return options;
    }
    // Runs a frame so that the answers due arrive.
    void Frame() { world.Step(kFrame); }
    bool SignIn(LocalGamesService& service) {
        // Stays false if no answer comes. The callback refers to this local, so the answer has to
        // arrive in the frame run here, before the function returns.
        bool result = false;
        service.Authenticate([&](bool ok) { result = ok; });
        Frame();
        return result;
    }
    GamesScorePage Scores(LocalGamesService& service, GamesTimeSpan span,
                          const std::string& board = kBoard) {
        // The callback fills this local during the single frame below; without an answer the page
        // stays empty.
        GamesScorePage page;
        service.LoadScores(board, span, 10, [&](GamesScorePage p) { page = std::move(p); });
        Frame();
        return page;
    }
    // Lists each row as id and value, such as \"rival:0=20300\" in form, so that one comparison
    // covers who it is and what they scored.
    std::vector<std::string> Users(const GamesScorePage& page) {
        std::vector<std::string> ids;
        for (const GamesScore& score : page.scores) {
            ids.push_back(score.userId + "=" + std::to_string(score.value));
        }
        return ids;
    }

    test::TempFolder folder;
    ManualTrustedClock clock{Utc(2026, 12, 27, 23, 0)};  // a Sunday evening
    Runtime world;
};

TEST_F(LocalGamesTest, SignedOutReportsNothingThenScoresAndUnlocksKeepAcrossRuns) {
    std::string me;
    {
        LocalGamesService service(Options());
        // Starts true, so that the false below shows the callback ran and refused the score.
        bool reported = true;
        service.ReportScore(15000, kBoard, [&](bool ok) { reported = ok; });
        Frame();
        EXPECT_FALSE(reported) << "signed out";
        EXPECT_EQ(service.LocalUserId(), "");

        ASSERT_TRUE(SignIn(service));
        me = service.LocalUserId();
        EXPECT_FALSE(me.empty());
        service.ReportScore(15000, kBoard, [&](bool ok) { reported = ok; });
        // Lower than the 15000 above and so the player's best. The callback may be null when
        // nobody waits for the answer.
        service.ReportScore(12000, kBoard, nullptr);
        service.ReportProgress("ach-a", 100.0, nullptr);
        Frame();
        EXPECT_TRUE(reported);
    }
    // The first service is gone and the clock reads 23:30, so an unlock stored again by mistake
    // would show a time other than 23:00.
    clock.Advance(30min);
    // Opens the same file under a new name. The user id must stay what it was, and the profile
    // must show the new name.
    LocalGamesService again(Options("Zoë Renamed"));
    ASSERT_TRUE(SignIn(again));
    // Reported again later: still one unlock, at its first time.
    again.ReportProgress("ach-a", 100.0, nullptr);
    // Half of the progress is no unlock, so this one must not appear in the list below.
    again.ReportProgress("ach-b", 50.0, nullptr);
    Frame();
    const auto unlocked = again.Unlocked();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(test::Iso(unlocked.at("ach-a")), test::Iso(Utc(2026, 12, 27, 23, 0)));

    // The player's best, between the two rivals; each rival's time is a little over its base.
    const GamesScorePage page = Scores(again, GamesTimeSpan::AllTime);
    ASSERT_EQ(page.scores.size(), 3u);
    EXPECT_EQ(page.approximateCount, 3);
    EXPECT_EQ(page.scores[0].userId, me);
    EXPECT_EQ(page.scores[0].displayedValue, "12000");
    // The configured 20 seconds are 20000 in the score's milliseconds.
    EXPECT_GE(page.scores[1].value, 20000);
    EXPECT_LT(page.scores[1].value, 20900);
    EXPECT_GT(page.scores[2].value, page.scores[1].value);

    std::vector<GamesProfile> profiles;
    // Of the four ids asked for, the two that belong to nobody are left out, and the others come
    // back in the order asked.
    again.LoadUsers({page.scores[1].userId, me, "nobody", "rival:9"},
                    [&](std::vector<GamesProfile> p) { profiles = std::move(p); });
    Frame();
    EXPECT_EQ(profiles,
              (std::vector<GamesProfile>{{page.scores[1].userId, "Rita"}, {me, "Zoë Renamed"}}));
}

TEST_F(LocalGamesTest, DailyAndWeeklyBoardsRollOverAtTheirBounds) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    // One second before both the day and the week end, so the same score must count now and drop
    // out of both after the next change of the clock.
    clock.Set(Utc(2026, 12, 27, 23, 59, 59));  // Sunday's last second
    service.ReportScore(11000, kBoard, nullptr);
    Frame();
    const std::string me = service.LocalUserId();
    const std::string mine = me + "=11000";
    EXPECT_EQ(Users(Scores(service, GamesTimeSpan::Daily)).front(), mine);
    EXPECT_EQ(Users(Scores(service, GamesTimeSpan::Weekly)).front(), mine);

    clock.Set(Utc(2026, 12, 28));  // Monday midnight: a new day and a new week
    for (GamesTimeSpan span : {GamesTimeSpan::Daily, GamesTimeSpan::Weekly}) {
        const GamesScorePage page = Scores(service, span);
        EXPECT_EQ(page.scores.size(), 2u) << "only the rivals";
        for (const GamesScore& score : page.scores) {
            EXPECT_NE(score.userId, me);
        }
        // Starts with a value, so that an empty result proves the callback ran and found no score
        // for the player.
        std::optional<GamesScore> rank = GamesScore{};
        service.LoadPlayerScore(kBoard, span, [&](std::optional<GamesScore> r) { rank = r; });
        Frame();
        EXPECT_FALSE(rank.has_value());
    }
    // The clock moved on but nothing was deleted: the score is still the best of all time.
    EXPECT_EQ(Users(Scores(service, GamesTimeSpan::AllTime)).front(), mine);

    // Tuesday: the week still holds Monday's score, the day no longer does.
    clock.Set(Utc(2026, 12, 28, 10));
    service.ReportScore(30000, kBoard, nullptr);
    clock.Set(Utc(2026, 12, 29, 0, 0, 1));
    std::optional<GamesScore> rank;
    service.LoadPlayerScore(kBoard, GamesTimeSpan::Weekly,
                            [&](std::optional<GamesScore> r) { rank = r; });
    Frame();
    ASSERT_TRUE(rank.has_value());
    // Sunday's 11000 lies in the week before, so the 30000 counts for this week and falls behind
    // both rivals.
    EXPECT_EQ(rank->rank, 3);
    EXPECT_EQ(rank->value, 30000);
    EXPECT_EQ(Scores(service, GamesTimeSpan::Daily).scores.size(), 2u);
}

// The constructor does not throw when the store fails. The service reports itself as not ready and
// answers the sign-in with false, and the boards can still be read.
TEST_F(LocalGamesTest, AStoreThatCannotBeOpenedFailsTheSignIn) {
    LocalGamesService::Options options = Options();
    // A folder where the file should be.
    std::filesystem::create_directories(options.file);
    LocalGamesService service(std::move(options));
    EXPECT_FALSE(service.IsReady());
    EXPECT_FALSE(SignIn(service));
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(Scores(service, GamesTimeSpan::AllTime).scores.size(), 2u) << "rivals still shown";
}

TEST_F(LocalGamesTest, TheBoardAndAchievementScreensOpenOverTheGameAndClose) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    service.ReportScore(21500, kBoard, nullptr);
    service.ReportProgress("ach-b", 100.0, nullptr);
    Frame();

    service.ShowLeaderboardUI(kBoard);
    // A line as its two columns show it.
    auto line = [](int i) {
        const std::string path = "GamesOverlay/Window/Line_" + std::to_string(i);
        GameObject* object = GameObject::Find(path);
        if (!object) {
            // A row that does not exist reads as \"none\", so the checks below can also show where
            // the list ends.
            return std::string("none");
        }
        GameObject* value = GameObject::Find(path + "/Value");
        return object->GetComponent<Text>()->text + " | " +
               (value ? value->GetComponent<Text>()->text : "");
    };
    EXPECT_EQ(GameObject::Find("GamesOverlay/Window/Title")->GetComponent<Text>()->text, "Level 1");
    EXPECT_TRUE(line(0).starts_with("1.  Rita | 20.")) << line(0);
    // The window shows 21500 milliseconds as seconds with three decimals, where a loaded score's
    // displayed value is the plain number.
    EXPECT_EQ(line(1), "2.  Zoë | 21.500 s");
    // Rows count from zero and the board has three players, so the fourth row must be missing.
    EXPECT_EQ(line(3), "none");

    // One screen at a time: the achievements replace the board.
    service.ShowAchievementsUI();
    // Both screens use the same object paths, so the lookups below must find the new screen and
    // nothing left of the old one.
    Frame();
    // The title counts the unlocked achievements out of all: one of two.
    EXPECT_EQ(GameObject::Find("GamesOverlay/Window/Title")->GetComponent<Text>()->text, "1/2");
    EXPECT_EQ(line(0), "-  First | ");
    // A plus marks an unlocked achievement, with the day it was unlocked; a minus marks a locked
    // one, whose second column is empty.
    EXPECT_EQ(line(1), "+  Second | 2026-12-27");

    GameObject::Find("GamesOverlay/Window/Close")->GetComponent<Button>()->Click();
    Frame();
    EXPECT_EQ(GameObject::Find("GamesOverlay"), nullptr);
}

}  // namespace
}  // namespace engine
