#pragma once

#include "engine/platform/SocialService.h"

#include <filesystem>

namespace engine {

// The social service on the desktop: initialises at once and records each activation of the
// app as a line of <dataDir>/social.log (the time and "activate"), which is what the network
// would count.
class LocalSocialService : public SocialService {
public:
    static constexpr const char* kFileName = "social.log";

    explicit LocalSocialService(std::filesystem::path dataDir);

    bool IsInitialized() const override { return initialized_; }
    void Init(Completed completed, Visibility visibility) override;
    void ActivateApp() override;

    int activations() const { return activations_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace engine
