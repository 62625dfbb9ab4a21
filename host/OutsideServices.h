#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class CanvasConsentDialog;
class CurlWebClient;
class LocalSocialService;
}  // namespace engine

namespace host {

// The desktop's consent dialog, social service and web client, installed for the game while
// this lives and taken away when it goes.
class OutsideServices {
public:
    explicit OutsideServices(const std::filesystem::path& dataDir);
    ~OutsideServices();
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    engine::CanvasConsentDialog& consent() { return *consent_; }
    engine::LocalSocialService& social() { return *social_; }

private:
    std::unique_ptr<engine::CanvasConsentDialog> consent_;
    std::unique_ptr<engine::LocalSocialService> social_;
    std::unique_ptr<engine::CurlWebClient> web_;
};

}  // namespace host
