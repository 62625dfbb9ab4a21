/*
 * Hides the menu's sign-in button once the player is signed in. Start handles a sign-in that is
 * already there; later ones arrive through the event of GooglePlayGamesScript, heard only while
 * this component is enabled.
 */
#include "game/services/GooglePlayConnectButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/GamesServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GooglePlayGamesScript.h"

namespace game {

void GooglePlayConnectButtonScript::Start() {
    if (GooglePlayGamesScript::IsSignedIn()) {
        Hide();
    }
}

void GooglePlayConnectButtonScript::OnEnable() {
    GooglePlayGamesScript::OnValueChange.Subscribe(this, &GooglePlayConnectButtonScript::Hide);
}

void GooglePlayConnectButtonScript::OnDisable() {
    GooglePlayGamesScript::OnValueChange.Unsubscribe(this, &GooglePlayConnectButtonScript::Hide);
}

void GooglePlayConnectButtonScript::Hide() {
    for (const auto& part : allGO) {
        if (part) {
            part->SetActive(false);
        }
    }
}

void GooglePlayConnectButtonScript::Connect() {
    // The client was made ready when the game started; only the player's sign-in is asked.
    engine::Ref<GooglePlayConnectButtonScript> self(this);
    // The answer may come after the menu has gone, so the Ref is tested before hiding. The
    // preference is reset regardless, which lets the next launch sign in by itself.
    engine::GamesServices::Current().Authenticate([self](bool ok) {
        if (!ok) {
            return;
        }
        engine::PlayerPrefs::SetInt(SavedKeys::kCancelGooglePlay.name, 0);
        if (self) {
            self->Hide();
        }
    });
}

}  // namespace game
