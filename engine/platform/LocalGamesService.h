#pragma once

#include "engine/platform/GamesBoard.h"
#include "engine/platform/GamesService.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class SqliteStatement;

// The games service of a machine without one: a profile of this machine's user, scores and
// unlocked achievements kept with their times in SQLite (<data>/games.db), the daily and weekly
// spans taken from the trusted clock, and the board and achievement screens as overlays.
// Seeded rivals fill a fresh board. Answers come a frame later, like a remote service's.
class LocalGamesService : public GamesService {
public:
    static constexpr const char* kFileName = "games.db";
    // Names the profile when set; else the system user's name.
    static constexpr const char* kNameVariable = "GLUBBARA_PLAYER_NAME";

    struct Rival {
        std::string name;
        // The rival's time on each board, in the order of `boards`, in milliseconds.
        std::vector<std::int64_t> values;
    };
    struct Options {
        // Empty: a database in memory.
        std::filesystem::path file;
        std::string playerName;
        // Board ids in order, with the titles their screens show.
        std::vector<std::pair<std::string, std::string>> boards;
        // Achievement ids in order, with their titles.
        std::vector<std::pair<std::string, std::string>> achievements;
        std::vector<Rival> rivals;
    };

    explicit LocalGamesService(Options options);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    // The boards, achievements and rivals of content/config/games.json (its "leaderboards",
    // "achievements" and "rivals"); the file and the player's name are left to the caller.
    static Options FromConfig(const nlohmann::json& config);
    // The profile's name: kNameVariable, else the login's name, else "Player".
    static std::string MachineUserName();

    // Whether the database could be opened; without it sign-in fails.
    bool IsReady() const { return db_ != nullptr; }

    void Activate() override {}
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string LocalUserId() const override;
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
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& board) override;

    // Each achievement unlocked by this profile, with the time of its unlock.
    std::map<std::string, Instant> Unlocked() const;
    // Every score this profile posted on a board, in the order posted.
    std::vector<GamesPostedScore> Posted(const std::string& board) const;

private:
    std::vector<GamesScore> Ranked(const std::string& board, GamesTimeSpan span) const;
    std::string NameOf(const std::string& id) const;
    void Open();

    Options options_;
    std::string userId_;
    sqlite3* db_ = nullptr;
    bool signedIn_ = false;
    struct Statements;
    std::unique_ptr<Statements> statements_;
};

}  // namespace engine
