#include "engine/platform/SocialService.h"

#include <atomic>

namespace engine {
namespace {

// No network to reach: every attempt ends at once, uninitialised.
class OfflineSocialService : public SocialService {
public:
    bool IsInitialized() const override { return false; }
    void Init(Completed completed, Visibility) override {
        // Calling an empty std::function throws, so a caller that passes no callback is let
        // through here.
        if (completed) {
            completed();
        }
    }
    void ActivateApp() override {}
};

OfflineSocialService gOffline;
std::atomic<SocialService*> gCurrent{nullptr};

}  // namespace

SocialService& SocialService::Current() {
    SocialService* service = gCurrent.load();
    return service ? *service : gOffline;
}

void SocialService::SetCurrent(SocialService* service) {
    gCurrent.store(service);
}

}  // namespace engine
