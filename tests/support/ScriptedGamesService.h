#pragma once

#include "engine/platform/GamesBoard.h"
#include "engine/platform/GamesService.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// A games service that tests script: how sign-in ends, how many frames answers take, whether
// reports succeed, and the boards and profiles it knows. It keeps what it was asked.
class ScriptedGamesService : public GamesService {
public:
    enum class SignIn { Succeed, Fail, Cancel };

    SignIn signIn = SignIn::Succeed;
    int answerFrames = 1;
    bool reportsSucceed = true;
    std::string userId = "player";
    // Every id's name; the signed-in user's too, when a test wants it known.
    std::map<std::string, std::string> profiles;

    // What was asked, in order.
    int activations = 0;
    int authentications = 0;
    std::vector<std::string> reportedAchievements;
    std::vector<std::pair<std::string, std::int64_t>> reportedScores;
    std::vector<std::string> shownBoards;
    int achievementScreens = 0;

    // A score on a board, as if another player (or the user) had posted it; `displayed`
    // replaces the plain number the service would show.
    void AddScore(const std::string& board, const std::string& user, std::int64_t value,
                  Instant time, std::string displayed = {});
    // As if a sign-in had already succeeded, or had never happened.
    void SignInNow() { signedIn_ = true; }
    void SignOut() { signedIn_ = false; }

    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string LocalUserId() const override { return signedIn_ ? userId : std::string(); }
    void ReportProgress(const std::string& achievement, double progress,
                        std::function<void(bool)> done) override;
    void ReportScore(std::int64_t value, const std::string& board,
                     std::function<void(bool)> done) override;
    void LoadScores(const std::string& board, GamesTimeSpan span, int rows,
                    std::function<void(GamesScorePage)> done) override;
    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(std::vector<GamesProfile>)> done) override;
    void LoadPlayerScore(const std::string& board, GamesTimeSpan span,
                         std::function<void(std::optional<GamesScore>)> done) override;
    void ShowAchievementsUI() override { ++achievementScreens; }
    void ShowLeaderboardUI(const std::string& board) override { shownBoards.push_back(board); }

private:
    std::vector<GamesScore> Ranked(const std::string& board, GamesTimeSpan span) const;

    bool signedIn_ = false;
    std::map<std::string, std::vector<GamesPostedScore>> boards_;
    // Displayed values that tests set, by board and user.
    std::map<std::pair<std::string, std::string>, std::string> displayed_;
};

}  // namespace engine
