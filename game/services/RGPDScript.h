#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Routine;
}

namespace game {

// The player's choice about personalised ads: asked through the platform's consent dialog while
// the tutorial runs, kept in the plain store, and passed on to the ads at once. Until the player
// has answered, ads are not personalised.
class RGPDScript : public engine::Component {
public:
    // The id of the dialog's only section.
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
    static constexpr const char* kTitle = "Ads Personalization";
    static constexpr const char* kDescription =
        "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
        "receive ads, but they will no longer be tailored toward you.";

    // True when the player allowed personalised ads; false while unanswered or refused.
    inline static bool personalAds = false;
    // The player has answered once (an answer is stored).
    inline static bool answered = false;
    inline static bool exist = false;
    // Raised with the new flag as soon as the player answers, so that the ads follow at once.
    inline static engine::Event<bool> OnConsentChange;

    void Awake() override;
    void OnDestroy() override;

    // Opens the consent dialog and applies the answer once it closes; a second call while it
    // is open does nothing.
    void Show();
    bool asking() const { return asking_; }

    // Reads the stored answer: none is a state of its own, not a yes.
    static void LoadStoredAnswer();

private:
    engine::Routine AskConsent();
    static void Apply(bool allowed);

    bool owner_ = false;
    bool asking_ = false;
};

}  // namespace game
