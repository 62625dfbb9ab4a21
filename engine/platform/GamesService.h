#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The span of time a leaderboard query covers.
enum class GamesTimeSpan { Daily, Weekly, AllTime };

// One row of a leaderboard: who, the value as posted and as the service displays it, and its
// place on the board (from 1) over the span asked.
struct GamesScore {
    std::string userId;
    std::int64_t value = 0;
    std::string displayedValue;
    int rank = 0;

    bool operator==(const GamesScore&) const = default;
};

// The top rows of a board and the service's rough count of every score on it.
struct GamesScorePage {
    std::vector<GamesScore> scores;
    std::int64_t approximateCount = 0;
};

struct GamesProfile {
    std::string id;
    std::string name;

    bool operator==(const GamesProfile&) const = default;
};

// The platform's games service: sign-in, leaderboards and achievements. Every answer comes on
// the main thread a frame or more after its request (GamesAnswers), never inside the call, so a
// caller's screen may be gone by then. Game code reaches it through GamesServices::Current().
class GamesService {
public:
    virtual ~GamesService() = default;

    // Readies the client; harmless when already done.
    virtual void Activate() = 0;
    // Signs the local user in: true on success, false when it failed or was cancelled.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user's id, empty while signed out.
    virtual std::string LocalUserId() const = 0;

    // Progress in percent; 100 unlocks. The answer says whether the service took it.
    virtual void ReportProgress(const std::string& achievement, double progress,
                                std::function<void(bool)> done) = 0;
    virtual void ReportScore(std::int64_t value, const std::string& board,
                             std::function<void(bool)> done) = 0;
    // The best public scores of a board over a span, from the top, at most `rows`.
    virtual void LoadScores(const std::string& board, GamesTimeSpan span, int rows,
                            std::function<void(GamesScorePage)> done) = 0;
    // The profiles of the ids the service knows; unknown ids are left out.
    virtual void LoadUsers(const std::vector<std::string>& ids,
                           std::function<void(std::vector<GamesProfile>)> done) = 0;
    // The signed-in user's own row on a board over a span; nothing when signed out or unranked.
    virtual void LoadPlayerScore(const std::string& board, GamesTimeSpan span,
                                 std::function<void(std::optional<GamesScore>)> done) = 0;

    // The service's own screens.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& board) = 0;
};

}  // namespace engine
