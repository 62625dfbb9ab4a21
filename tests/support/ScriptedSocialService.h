#pragma once

#include "engine/platform/SocialService.h"

namespace engine {

// The social service for tests: initialised already or not, an attempt that works or fails, and
// completion at once or when the test says.
class ScriptedSocialService : public SocialService {
public:
    bool initialized = false;
    // Whether an attempt makes the service initialised.
    bool initWorks = true;
    // Off: Init waits for Complete().
    bool completeAtOnce = true;

    bool IsInitialized() const override { return initialized; }
    void Init(Completed completed, Visibility visibility) override;
    void ActivateApp() override;

    // Ends the attempt that is waiting, if any.
    void Complete();

    int initCalls() const { return initCalls_; }
    int activations() const { return activations_; }
    // Activations asked for before initialisation, which the real service ignores.
    int ignoredActivations() const { return ignoredActivations_; }
    bool visibilityGiven() const { return static_cast<bool>(visibility_); }

private:
    Completed waiting_;
    Visibility visibility_;
    int initCalls_ = 0;
    int activations_ = 0;
    int ignoredActivations_ = 0;
};

}  // namespace engine
