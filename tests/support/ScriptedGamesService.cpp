/*
 * Simulates a leaderboard and achievement service in memory. Each request is recorded and its
 * result worked out during the call, then GamesAnswers delivers it after answerFrames. Changes to
 * the script or the boards in between therefore do not alter an answer already on its way. Sign-in
 * differs in that signedIn_ changes when the answer arrives.
 */
#include "tests/support/ScriptedGamesService.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/GamesAnswers.h"

#include <algorithm>

namespace engine {

void ScriptedGamesService::AddScore(const std::string& board, const std::string& user,
                                    std::int64_t value, Instant time, std::string displayed) {
    boards_[board].push_back({user, value, time});
    // An empty text leaves in place whatever was set earlier for this user on this board.
    if (!displayed.empty()) {
        displayed_[{board, user}] = std::move(displayed);
    }
}

void ScriptedGamesService::Activate() {
    ++activations;
}

void ScriptedGamesService::Authenticate(std::function<void(bool)> done) {
    ++authentications;
    // Fail and Cancel both answer false.
    const bool ok = signIn == SignIn::Succeed;
    GamesAnswers::Post(
        [this, ok, done = std::move(done)] {
            // A failed attempt does not sign out a user who was already signed in.
            signedIn_ = signedIn_ || ok;
            if (done) {
                done(ok);
            }
        },
        answerFrames);
}

void ScriptedGamesService::ReportProgress(const std::string& achievement, double,
                                          std::function<void(bool)> done) {
    reportedAchievements.push_back(achievement);
    const bool ok = signedIn_ && reportsSucceed;
    GamesAnswers::Post(
        [ok, done = std::move(done)] {
            if (done) {
                done(ok);
            }
        },
        answerFrames);
}

void ScriptedGamesService::ReportScore(std::int64_t value, const std::string& board,
                                       std::function<void(bool)> done) {
    reportedScores.emplace_back(board, value);
    const bool ok = signedIn_ && reportsSucceed;
    // An accepted score joins the board at once, so a load made before the answer arrives already
    // ranks it. A refused one is kept in reportedScores but not on the board.
    if (ok) {
        boards_[board].push_back({userId, value, Clocks::Trusted().Now()});
    }
    GamesAnswers::Post(
        [ok, done = std::move(done)] {
            if (done) {
                done(ok);
            }
        },
        answerFrames);
}

std::vector<GamesScore> ScriptedGamesService::Ranked(const std::string& board,
                                                     GamesTimeSpan span) const {
    const auto found = boards_.find(board);
    if (found == boards_.end()) {
        return {};
    }
    std::vector<GamesScore> ranked =
        GamesBoard::Rank(found->second, GamesBoard::SpanStart(span, Clocks::Trusted().Now()));
    for (GamesScore& score : ranked) {
        // The text belongs to the board and user, not to one score, so it replaces the shown value
        // of whichever score of theirs is ranked.
        if (auto shown = displayed_.find({board, score.userId}); shown != displayed_.end()) {
            score.displayedValue = shown->second;
        }
    }
    return ranked;
}

void ScriptedGamesService::LoadScores(const std::string& board, GamesTimeSpan span, int rows,
                                      std::function<void(GamesScorePage)> done) {
    GamesScorePage page;
    page.scores = Ranked(board, span);
    // Counted before the cut: with 5 ranked scores and rows at 3, the page holds 3 scores and a
    // count of 5. A negative rows is treated as 0.
    page.approximateCount = static_cast<std::int64_t>(page.scores.size());
    if (page.scores.size() > static_cast<size_t>(std::max(rows, 0))) {
        page.scores.resize(static_cast<size_t>(std::max(rows, 0)));
    }
    // Here done is called without a test for empty, so the caller must pass a real function.
    GamesAnswers::Post([page = std::move(page), done = std::move(done)] { done(page); },
                       answerFrames);
}

void ScriptedGamesService::LoadUsers(const std::vector<std::string>& ids,
                                     std::function<void(std::vector<GamesProfile>)> done) {
    std::vector<GamesProfile> found;
    for (const std::string& id : ids) {
        // Ids without a profile are left out, so the answer can be shorter than the request, but
        // it keeps the order of the ids.
        if (auto profile = profiles.find(id); profile != profiles.end()) {
            found.push_back({id, profile->second});
        }
    }
    GamesAnswers::Post([found = std::move(found), done = std::move(done)] { done(found); },
                       answerFrames);
}

void ScriptedGamesService::LoadPlayerScore(const std::string& board, GamesTimeSpan span,
                                           std::function<void(std::optional<GamesScore>)> done) {
    std::optional<GamesScore> mine;
    // A signed-out user gets an empty optional, the same answer as a user with no score in the
    // span.
    if (signedIn_) {
        for (const GamesScore& score : Ranked(board, span)) {
            if (score.userId == userId) {
                mine = score;
            }
        }
    }
    GamesAnswers::Post([mine, done = std::move(done)] { done(mine); }, answerFrames);
}

}  // namespace engine
