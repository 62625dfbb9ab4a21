/*
 * Checks the games service script against a scripted service: score posting, rankings,
 * achievements, sign-in and the back key. The service's answers arrive some frames after a
 * request, so tests step the runtime between asking and checking, and some destroy objects or ask
 * again in that gap. A ranking takes two answers, first the scores and then the players' profiles.
 * Preferences outlive a world and hold the cancelled sign-in and the confirmed achievements, which
 * lets a test imitate a restart.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/GamesAnswers.h"
#include "engine/platform/GamesOverlay.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/services/GPGSIds.h"
#include "game/services/GooglePlayConnectButtonScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace game {
namespace {

using engine::GamesTimeSpan;
using engine::Text;
using A = GooglePlayGamesScript::achievements;
using TextRefs = std::vector<engine::Ref<Text>>;

constexpr double kFrame = 1.0 / 60.0;
const engine::Instant kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{9};

class GooglePlayGamesTest : public test::GameTestFixture {
protected:
    // The clock is a member of this class, so it is already built when the constructor body hands
    // out its address.
    GooglePlayGamesTest() { engine::Clocks::SetTrusted(&clock); }

    // A test that wants another system language sets it before calling this, as the French one
    // does.
    GooglePlayGamesScript* MakeGames() {
        engine::GameObject::Create("Language")->AddComponent<LanguageScript>();
        return engine::GameObject::Create("GooglePlayGames")->AddComponent<GooglePlayGamesScript>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }
    // A screen of `rows` rows: its three columns of texts, each pre-filled so that emptying
    // shows.
    struct Board {
        // The columns hold references that turn null when their text is destroyed, so they may be
        // read after `root` is gone.
        engine::GameObject* root = nullptr;
        TextRefs pos, names, scores;
    };
    Board MakeBoard(int rows) {
        Board board;
        board.root = engine::GameObject::Create("Board");
        for (int i = 0; i < rows; ++i) {
            for (TextRefs* column : {&board.pos, &board.names, &board.scores}) {
                Text* text = engine::GameObject::Create("t", board.root)->AddComponent<Text>();
                text->text = "old";
                column->push_back(text);
            }
        }
        return board;
    }
    static std::vector<std::string> Texts(const TextRefs& column) {
        std::vector<std::string> texts;
        for (const auto& text : column) {
            // Three results stay apart: "gone" for a destroyed text, "" for an emptied one and
            // "old" for one never touched.
            texts.push_back(text ? text->text : "gone");
        }
        return texts;
    }
    void Score(int level, const std::string& user, std::int64_t millis,
               const std::string& name = {}, const std::string& displayed = {}) {
        // Dated one hour before the clock's nine o'clock, so each score falls on the same day and
        // counts for daily and weekly boards alike.
        gamesService.AddScore(GPGSIds::Leaderboard(level), user, millis,
                              kNow - std::chrono::hours{1}, displayed);
        // Without a name no profile is stored, which leaves a score whose player cannot be named.
        if (!name.empty()) {
            gamesService.profiles[user] = name;
        }
    }

    engine::ManualTrustedClock clock{kNow};
};

TEST_F(GooglePlayGamesTest, TheIdentifiersComeFromTheConfiguration) {
    EXPECT_EQ(GooglePlayGamesScript::AchievementId(A::first_medal).size(), 18u);
    EXPECT_NE(GooglePlayGamesScript::AchievementId(A::first_medal),
              GooglePlayGamesScript::AchievementId(A::medal_10));
    EXPECT_EQ(GPGSIds::Leaderboard(16).size(), 18u);
    EXPECT_NE(GPGSIds::Leaderboard(1), GPGSIds::Leaderboard(2));
    // Boards exist for levels 1 to 16; the numbers on either side give an empty identifier, not an
    // error.
    EXPECT_EQ(GPGSIds::Leaderboard(0), "");
    EXPECT_EQ(GPGSIds::Leaderboard(17), "");
}

TEST_F(GooglePlayGamesTest, TimesArePostedInMillisecondsOnlyAboveTenSeconds) {
    GooglePlayGamesScript* games = MakeGames();
    // The limit is strict, so exactly 10 s posts nothing. Digits past the third decimal are
    // dropped, not rounded: 61.2399 s becomes 61239 and not 61240. Levels 0 and 17 have no board
    // of their own and post under "tmp".
    const struct {
        int level;
        float seconds;
        std::vector<std::pair<std::string, std::int64_t>> posted;
    } cases[] = {
        {1, 10.0f, {}},
        {1, 9.5f, {}},
        {1, 10.001f, {{GPGSIds::Leaderboard(1), 10001}}},
        // Its float is 12.3439998...: cut from the decimal it stands for, not below it.
        {3, 12.344f, {{GPGSIds::Leaderboard(3), 12344}}},
        {16, 61.2399f, {{GPGSIds::Leaderboard(16), 61239}}},
        {0, 30.0f, {{"tmp", 30000}}},
        {17, 30.0f, {{"tmp", 30000}}},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison sees only that case's posts.
        gamesService.reportedScores.clear();
        games->SubmitScore(c.level, c.seconds);
        EXPECT_EQ(gamesService.reportedScores, c.posted) << c.level << " " << c.seconds;
    }
    gamesService.SignOut();
    gamesService.reportedScores.clear();
    games->SubmitScore(1, 30.0f);
    EXPECT_TRUE(gamesService.reportedScores.empty()) << "signed out";
}

TEST_F(GooglePlayGamesTest, NamesAreCutByCodePointsNeverInsideOne) {
    // Up to 12 code points a name stays whole; from 13 on only the first 9 are kept, and letters
    // are put in upper case. Counting bytes would go wrong both ways: the 12 Cyrillic code points
    // take 23 bytes, and a cut at a fixed byte could split a character. Thirteen emoji of 4 bytes
    // each shrink from 52 bytes to 36, still on a character boundary.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Christophers", "CHRISTOPHERS"},   // 12: whole
        {"Christopherus", "CHRISTOPH"},     // 13: the first 9
        {"Александр Ив", "АЛЕКСАНДР ИВ"},   // 12 Cyrillic letters, 23 bytes: whole
        {"Александр Иванов", "АЛЕКСАНДР"},  // 16: the first 9
        {"山田太郎", "山田太郎"},           // short in letters, long in bytes
        {"山田太郎山田太郎山田太郎山", "山田太郎山田太郎山"},
        {"🌊🐚🌴🐠🦀🌊🌞🐬🐙🦑🐡🐳🐢",
         "🌊🐚🌴🐠🦀🌊🌞🐬🐙"},
        {"Zoë 🌊", "ZOË 🌊"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GooglePlayGamesScript::RankingName(c.name), c.shown) << c.name;
    }
}

TEST_F(GooglePlayGamesTest, TheMiniBoardFillsAsManyRowsAsItsScreenHasAfterLoading) {
    GooglePlayGamesScript* games = MakeGames();
    Frames(1);
    // Ten players from 20 s to 29 s, and the nameless one at 19 s, make eleven scores, one more
    // than the larger screen can hold.
    for (int i = 0; i < 10; ++i) {
        Score(2, "u" + std::to_string(i), 20000 + 1000 * i, "Player " + std::to_string(i));
    }
    Score(2, "ghost", 19000);  // no profile
    Board three = MakeBoard(3);
    Board ten = MakeBoard(10);
    // Each of the two answers now takes two frames: the scores are in after the first pair of
    // steps and the names after the second.
    gamesService.answerFrames = 2;
    games->ShowMiniBoard(2, GamesTimeSpan::Weekly, three.pos, three.names, three.scores);
    games->ShowMiniBoard(2, GamesTimeSpan::Weekly, ten.pos, ten.names, ten.scores);
    // The old texts are emptied by the request itself, before any frame has run.
    EXPECT_EQ(Texts(three.names), (std::vector<std::string>{"", "", ""}));
    Frames(2);
    EXPECT_EQ(three.names[0]->text, "LOADING");
    Frames(2);
    EXPECT_EQ(Texts(three.pos), (std::vector<std::string>{"1.", "2.", "3."}));
    // The fastest score has no profile, so its row shows the stand-by name and keeps its rank;
    // Player 0 is therefore second.
    EXPECT_EQ(Texts(three.names), (std::vector<std::string>{"PhanNone", "PLAYER 0", "PLAYER 1"}));
    EXPECT_EQ(Texts(three.scores), (std::vector<std::string>{"19.00sec", "20.00sec", "21.00sec"}));
    EXPECT_EQ(ten.pos[9]->text, "10.");
    // Rank 10 is Player 8 with 28 s, because the nameless score takes the first row; Player 9
    // falls off the screen.
    EXPECT_EQ(ten.names[9]->text, "PLAYER 8");
    EXPECT_EQ(ten.scores[9]->text, "28.00sec");
}

TEST_F(GooglePlayGamesTest, AnEmptyBoardEmptiesTheTextsAndALevelWithoutOneLeavesThem) {
    GooglePlayGamesScript* games = MakeGames();
    Board board = MakeBoard(3);
    // Level 0 has no board, so the request ends without touching the texts. Level 4 has one with
    // no scores, and there the rows are emptied.
    games->ShowMiniBoard(0, GamesTimeSpan::Daily, board.pos, board.names, board.scores);
    Frames(3);
    EXPECT_EQ(Texts(board.names), (std::vector<std::string>{"old", "old", "old"}));

    games->ShowMiniBoard(4, GamesTimeSpan::Daily, board.pos, board.names, board.scores);
    Frames(3);
    for (const TextRefs* column : {&board.pos, &board.names, &board.scores}) {
        EXPECT_EQ(Texts(*column), (std::vector<std::string>{"", "", ""}));
    }
}

TEST_F(GooglePlayGamesTest, AnAnswerAfterItsScreenIsGoneIsDropped) {
    GooglePlayGamesScript* games = MakeGames();
    Frames(2);  // started and signed in: nothing else pending
    Score(5, "a", 30000, "Ann");
    Score(5, "b", 31000, "Bo");
    Board gone = MakeBoard(3);
    Board kept = MakeBoard(3);
    games->ShowMiniBoard(5, GamesTimeSpan::AllTime, gone.pos, gone.names, gone.scores);
    games->ShowMiniBoard(5, GamesTimeSpan::AllTime, kept.pos, kept.names, kept.scores);
    engine::Destroy(gone.root);
    // Carries out the destruction now, so the references are null before the scores arrive.
    runtime.FlushDestroyed();  // its scene unloaded
    Frames(1);
    EXPECT_EQ(engine::GamesAnswers::Pending(), 1u) << "only the kept screen asks for names";
    Frames(2);
    EXPECT_EQ(Texts(gone.names), (std::vector<std::string>{"gone", "gone", "gone"}));
    // Only two scores exist for three rows, so the last row ends empty instead of keeping its old
    // text.
    EXPECT_EQ(Texts(kept.names), (std::vector<std::string>{"ANN", "BO", ""}));

    // Gone between the scores and the profiles.
    Board late = MakeBoard(3);
    games->ShowMiniBoard(5, GamesTimeSpan::AllTime, late.pos, late.names, late.scores);
    // One frame brings the scores, as the loading word shows, and leaves the profiles pending.
    // Destroying the screen here hits the second wait, where the first part of the test hit the
    // first.
    Frames(1);
    EXPECT_EQ(late.names[0]->text, "LOADING");
    engine::Destroy(late.root);
    runtime.FlushDestroyed();
    Frames(2);
    EXPECT_EQ(Texts(late.names), (std::vector<std::string>{"gone", "gone", "gone"}));
}

TEST_F(GooglePlayGamesTest, AValueThatIsNoNumberIsLeftOutWithALogLine) {
    engine::Application::SetSystemLanguage("French");
    GooglePlayGamesScript* games = MakeGames();
    Score(6, "a", 1234567, "Ann");
    // The text given here replaces the displayed time, and it cannot be read as a number. The row
    // keeps its name and loses only its score.
    Score(6, "b", 1300000, "Bo", "n/a");
    Board board = MakeBoard(2);
    games->ShowMiniBoard(6, GamesTimeSpan::Weekly, board.pos, board.names, board.scores);
    Frames(3);
    EXPECT_EQ(board.names[1]->text, "BO");
    EXPECT_EQ(board.scores[1]->text, "");
    EXPECT_TRUE(Logged("ranking value 'n/a' is not a number"));
    // Grouped as the language writes numbers: a narrow no-break space, a decimal comma.
    EXPECT_EQ(board.scores[0]->text, "1\u202F234,57sec");
}

TEST_F(GooglePlayGamesTest, ThePlayersOwnPlaceGoesToTheDefinedTexts) {
    GooglePlayGamesScript* games = MakeGames();
    // Twenty code points, so the ranking cuts it to the first nine, "Ana Lúcia", in upper case.
    gamesService.profiles[gamesService.userId] = "Ana Lúcia dos Santos";
    Score(7, "a", 30000, "Ann");
    Score(7, gamesService.userId, 45500);
    // Of the player's two times the better one counts: 41.25 s, placed second behind Ann's 30 s.
    Score(7, gamesService.userId, 41250);
    Text* name = engine::GameObject::Create("name")->AddComponent<Text>();
    Text* time = engine::GameObject::Create("time")->AddComponent<Text>();
    // The two texts are registered once and serve both rank requests below.
    games->DefineText(name, time);
    games->ShowPlayerRank(7, GamesTimeSpan::Weekly);
    Frames(3);
    EXPECT_EQ(name->text, "2. ANA LÚCIA");
    EXPECT_EQ(time->text, "41.25sec");

    games->ShowPlayerRank(8, GamesTimeSpan::Weekly);  // no time there
    Frames(3);
    // A level where the player has no time empties the texts, so the previous level's place does
    // not linger.
    EXPECT_EQ(name->text, "");
    EXPECT_EQ(time->text, "");
}

TEST_F(GooglePlayGamesTest, AnAchievementIsReportedUntilConfirmedThenNeverAgain) {
    GooglePlayGamesScript* games = MakeGames();
    // The achievement's identifier is also the preference key under which its confirmation is
    // stored.
    const std::string& id = GooglePlayGamesScript::AchievementId(A::stars_3);

    gamesService.SignOut();
    games->UnlockAchievement(A::stars_3);
    // No frame is stepped: a request made while signed out is dropped on the spot and is not kept
    // for the sign-in that follows.
    EXPECT_TRUE(gamesService.reportedAchievements.empty()) << "signed out: dropped";

    gamesService.SignInNow();
    gamesService.reportsSucceed = false;
    games->UnlockAchievement(A::stars_3);
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(id, 0), 0) << "a failed report leaves the flag";

    gamesService.reportsSucceed = true;
    games->UnlockAchievement(A::stars_3);
    // The flag is still 0 at this point, so something other than the stored preference must hold
    // back the second request while the first is waiting.
    games->UnlockAchievement(A::stars_3);  // asked twice before the answer: reported once
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(id, 0), 1);
    games->UnlockAchievement(A::stars_3);
    Frames(1);
    // Two reports in all: the one that failed and the one that was confirmed. The signed-out
    // request, the doubled one and the one after confirmation add nothing.
    EXPECT_EQ(gamesService.reportedAchievements, (std::vector<std::string>{id, id}));

    // A flag already at 1 is never reported, however the service is.
    gamesService.reportedAchievements.clear();
    engine::PlayerPrefs::SetInt(GooglePlayGamesScript::AchievementId(A::third_world), 1);
    games->UnlockAchievement(A::third_world);
    EXPECT_TRUE(gamesService.reportedAchievements.empty());
}

TEST_F(GooglePlayGamesTest, AFailedAutomaticSignInIsNotRetriedButTheButtonStillSignsIn) {
    gamesService.SignOut();
    gamesService.signIn = engine::ScriptedGamesService::SignIn::Cancel;
    int raised = 0;
    GooglePlayGamesScript::OnValueChange.Subscribe([&] { ++raised; });
    MakeGames();
    Frames(2);
    EXPECT_EQ(gamesService.authentications, 1);
    // The cancelled attempt is remembered in the preferences, and no change notice goes out for
    // it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CancelGooglePlay"), 1);
    EXPECT_EQ(raised, 0);

    // The next start of the game: no sign-in of its own.
    engine::test::EndWorld(runtime);
    MakeGames();
    engine::GameObject* button = engine::GameObject::Create("SignIn");
    engine::GameObject* label = engine::GameObject::Create("Label", button);
    auto* connect = button->AddComponent<GooglePlayConnectButtonScript>();
    // The list includes the button's own object, so hiding its entries hides the button along with
    // its label.
    connect->allGO = {button, label};
    Frames(2);
    EXPECT_EQ(gamesService.authentications, 1);
    EXPECT_TRUE(button->activeSelf()) << "signed out: the button shows";

    gamesService.signIn = engine::ScriptedGamesService::SignIn::Fail;
    connect->Connect();
    Frames(1);
    EXPECT_TRUE(button->activeSelf());
    // A failed attempt by hand leaves the flag set, so later starts would still not try on their
    // own.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CancelGooglePlay"), 1);

    gamesService.signIn = engine::ScriptedGamesService::SignIn::Succeed;
    connect->Connect();
    Frames(1);
    // One automatic attempt and two by the button. The stored flag holds back the automatic
    // attempt only.
    EXPECT_EQ(gamesService.authentications, 3);
    EXPECT_TRUE(GooglePlayGamesScript::IsSignedIn());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CancelGooglePlay", -1), 0);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(GooglePlayGamesTest, ASuccessfulSignInHidesTheButtonAndASignedInStartNeverShowsIt) {
    gamesService.SignOut();
    GooglePlayGamesScript* games = MakeGames();
    engine::GameObject* button = engine::GameObject::Create("SignIn");
    button->AddComponent<GooglePlayConnectButtonScript>()->allGO = {button};
    // The first frame sends the sign-in and the second brings its answer, so the button is checked
    // once on each side of that moment.
    Frames(1);
    EXPECT_TRUE(button->activeSelf()) << "the answer has not come yet";
    Frames(1);
    EXPECT_FALSE(button->activeSelf()) << "hidden by the sign-in's notice";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CancelGooglePlay", -1), 0);
    EXPECT_EQ(games->posString.front(), "1.");
    EXPECT_EQ(games->posString.back(), "10.");

    // Made after the sign-in, this button gets no notice of it, so it has to find out the state
    // for itself when it starts.
    engine::GameObject* later = engine::GameObject::Create("Later");
    later->AddComponent<GooglePlayConnectButtonScript>()->allGO = {later};
    Frames(1);
    EXPECT_FALSE(later->activeSelf());
}

TEST_F(GooglePlayGamesTest, TheServicesScreenTakesTheBackKeyBeforeTheGamesPanels) {
    GooglePlayGamesScript* games = MakeGames();
    engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    int escapes = 0;
    PanelManagerScript::OnEscape.Subscribe([&] { ++escapes; });
    Frames(1);
    games->ShowLevelLeaderBoard(3);
    EXPECT_EQ(gamesService.shownBoards, std::vector<std::string>{GPGSIds::Leaderboard(3)});
    games->ShowLevelLeaderBoard(0);
    // The count stays at the one board shown for level 3.
    EXPECT_EQ(gamesService.shownBoards.size(), 1u) << "no board outside the levels";

    engine::GamesOverlay::Open("Level 3", {"1.  Ann\t20.000 s"});
    // The same key serves both screens. The first press must close the overlay without raising
    // OnEscape, or a game panel would react as well; with the overlay gone, the second press
    // reaches the panels.
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(engine::GameObject::Find(engine::GamesOverlay::kObjectName), nullptr);
    EXPECT_EQ(escapes, 0) << "the press closed the service's screen only";
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(escapes, 1);
}

TEST_F(GooglePlayGamesTest, ASecondInstanceRemovesItselfAndTheFirstStays) {
    GooglePlayGamesScript* first = MakeGames();
    engine::GameObject::Create("GooglePlayGames")->AddComponent<GooglePlayGamesScript>();
    Frames(1);
    // The lookup by name finds the first component, and the single authentication shows that the
    // second never began a sign-in before it went.
    EXPECT_EQ(engine::GameObject::Find("GooglePlayGames")->GetComponent<GooglePlayGamesScript>(),
              first);
    EXPECT_EQ(gamesService.authentications, 1);
}

}  // namespace
}  // namespace game
