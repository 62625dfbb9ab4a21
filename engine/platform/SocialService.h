#pragma once

#include <functional>

namespace engine {

// The social network's service as the game starts it: initialised once, then told that the app
// was activated.
class SocialService {
public:
    using Completed = std::function<void()>;
    // Called with true when the service covers the game with a screen of its own, false after.
    using Visibility = std::function<void(bool shown)>;

    // The service the host installed; until then one that never initialises. The one set is
    // not owned and must outlive its use; nullptr puts the offline one back.
    static SocialService& Current();
    static void SetCurrent(SocialService* service);

    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    // `completed` runs once the attempt is over, whether it worked or not (IsInitialized says).
    virtual void Init(Completed completed, Visibility visibility) = 0;
    // Records one start of the app; does nothing before initialisation.
    virtual void ActivateApp() = 0;
};

}  // namespace engine
