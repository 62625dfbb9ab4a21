/*
 * Creates the desktop services and registers them as the engine's current ones for as long as this
 * object lives.
 */
#include "host/OutsideServices.h"

#include "engine/platform/CanvasConsentDialog.h"
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/LocalSocialService.h"

namespace host {

OutsideServices::OutsideServices(const std::filesystem::path& dataDir)
    : consent_(std::make_unique<engine::CanvasConsentDialog>()),
      social_(std::make_unique<engine::LocalSocialService>(dataDir)),
      web_(std::make_unique<engine::CurlWebClient>()) {
    engine::ConsentDialog::SetCurrent(consent_.get());
    engine::SocialService::SetCurrent(social_.get());
    engine::WebClient::SetCurrent(web_.get());
}

OutsideServices::~OutsideServices() {
    // Unregistered in reverse order, before the members are destroyed, so the current pointers set
    // here do not outlast their objects.
    engine::WebClient::SetCurrent(nullptr);
    engine::SocialService::SetCurrent(nullptr);
    engine::ConsentDialog::SetCurrent(nullptr);
}

}  // namespace host
