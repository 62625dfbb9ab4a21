#include "engine/platform/GamesServices.h"

#include "engine/platform/GamesAnswers.h"
#include "engine/platform/GamesService.h"

namespace engine {
namespace {

// No service on this device: every request is answered, later, as a service out of reach would.
class UnreachableGames : public GamesService {
public:
    void Activate() override {}
    void Authenticate(std::function<void(bool)> done) override {
        // `done` is moved into the queued lambda because it runs after this call has returned. It
        // must be callable: Post tests only the wrapping lambda.
        GamesAnswers::Post([done = std::move(done)] { done(false); });
    }
    bool IsAuthenticated() const override { return false; }
    std::string LocalUserId() const override { return {}; }
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override {
        GamesAnswers::Post([done = std::move(done)] { done(false); });
    }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override {
        GamesAnswers::Post([done = std::move(done)] { done(false); });
    }
    void LoadScores(const std::string&, GamesTimeSpan, int,
                    std::function<void(GamesScorePage)> done) override {
        GamesAnswers::Post([done = std::move(done)] { done({}); });
    }
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(std::vector<GamesProfile>)> done) override {
        GamesAnswers::Post([done = std::move(done)] { done({}); });
    }
    void LoadPlayerScore(const std::string&, GamesTimeSpan,
                         std::function<void(std::optional<GamesScore>)> done) override {
        GamesAnswers::Post([done = std::move(done)] { done(std::nullopt); });
    }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI(const std::string&) override {}
};

UnreachableGames gUnreachable;
GamesService* gCurrent = nullptr;

}  // namespace

GamesService& GamesServices::Current() {
    // Chosen on each call, so a reference kept from earlier does not follow a later Set.
    return gCurrent ? *gCurrent : gUnreachable;
}

void GamesServices::Set(GamesService* service) {
    gCurrent = service;
}

GamesService* GamesServices::Installed() {
    // Unlike Current, this shows whether one was set; handing the result back to Set restores
    // either case.
    return gCurrent;
}

}  // namespace engine
