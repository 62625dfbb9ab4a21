#include "game/services/RGPDScript.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ConsentDialog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LongLivedService.h"

namespace game {
namespace {

// Stored inverted: 0 allows personalised ads, 1 refuses them.
constexpr const char* kKey = "personalAds";
constexpr int kAllowed = 0;
constexpr int kRefused = 1;

}  // namespace

void RGPDScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
    // Here rather than at the first frame: the ads read the flag when they start.
    LoadStoredAnswer();
}

void RGPDScript::OnDestroy() {
    if (owner_) {
        exist = false;
    }
}

void RGPDScript::LoadStoredAnswer() {
    answered = engine::PlayerPrefs::HasKey(kKey);
    personalAds = answered && engine::PlayerPrefs::GetInt(kKey, kAllowed) == kAllowed;
}

void RGPDScript::Show() {
    if (asking_) {
        return;
    }
    StartRoutine(AskConsent());
}

engine::Routine RGPDScript::AskConsent() {
    engine::ConsentDialog& dialog = engine::ConsentDialog::Current();
    dialog.Clear();
    dialog.AddSection({ADS_PERSONALIZATION_CONSENT, kTitle, kDescription, true});
    dialog.Show();
    asking_ = true;
    while (dialog.IsShowing()) {
        co_await engine::NextFrame();
    }
    asking_ = false;
    switch (dialog.StateOf(ADS_PERSONALIZATION_CONSENT)) {
        case engine::ConsentState::Yes:
            Apply(true);
            break;
        case engine::ConsentState::No:
            Apply(false);
            break;
        case engine::ConsentState::Unknown:
            // No dialog on this platform, or it went without being closed: still unanswered.
            engine::Log::Info("consent: no answer; ads stay unpersonalised");
            break;
    }
}

void RGPDScript::Apply(bool allowed) {
    personalAds = allowed;
    answered = true;
    engine::PlayerPrefs::SetInt(kKey, allowed ? kAllowed : kRefused);
    // At once, not at the next start: the loads that follow already respect it.
    engine::Ads::Service().SetHasUserConsent(allowed);
    OnConsentChange.Raise(allowed);
}

}  // namespace game
