#include "game/screens/PanelRezScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/AdsManagerScript.h"

#include <string>

namespace game {

namespace {

// Game time from the death to the revive; a full-screen ad that stops game time holds it back.
constexpr double kRezDelay = 2.0;
// The only level that teaches the revive with an arrow.
constexpr int kTutoRezLevel = 2;

constexpr const char* kHidePanelState = "hidePanel";
constexpr const char* kArrowHideState = "arrowTutoHide";

template <typename T>
void FindOnce(engine::Ref<T>& ref, std::string_view objectName) {
    if (!ref) {
        if (engine::GameObject* object = engine::GameObject::Find(objectName)) {
            ref = object->GetComponent<T>();
        }
    }
}

void PlayFromStart(const engine::Ref<engine::Animator>& animator, const char* state) {
    if (animator) {
        animator->Play(state, -1, 0.0f);
    }
}

}  // namespace

void PanelRezScript::Awake() {
    FindPartners();
    CollectRespawns();
}

void PanelRezScript::Start() {
    // Objects later in the scene were not yet active while this one woke.
    FindPartners();
    if (allRespawn.empty()) {
        CollectRespawns();
    }
    PlayFromStart(myAnimator, kHidePanelState);
    rezAuto = true;
    freeRez = true;
    // Read here rather than in Awake: by now the level state has set the level number,
    // whichever of the two woke first.
    tutoRez = LevelDataScript::idlevel == kTutoRezLevel &&
              engine::PlayerPrefs::GetInt(SavedKeys::kFreeRez.name,
                                          SavedKeys::kFreeRez.defaultValue) == 1;
}

void PanelRezScript::FindPartners() {
    if (mainGO && !myAnimator) {
        myAnimator = mainGO->GetComponent<engine::Animator>();
    }
    FindOnce(levelData, "LevelData");
    if (!PlayerTransform) {
        PlayerTransform = engine::GameObject::Find("Tirlo");
        if (PlayerTransform) {
            playerController = PlayerTransform->GetComponent<PlayerController>();
        }
    }
    FindOnce(settings, "GameSettings");
    FindOnce(adsManager, "AdsManager");
}

void PanelRezScript::CollectRespawns() {
    engine::GameObject* root = engine::GameObject::Find("AllRespawn");
    if (!root) {
        return;
    }
    meshRenderer.clear();
    allRespawn.clear();
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        meshRenderer.emplace_back(renderer);
        allRespawn.emplace_back(&renderer->gameObject());
    }
}

void PanelRezScript::Show() {
    waiting = true;
    if (rezAuto) {
        Invoke("LateRez", kRezDelay);
    }
}

void PanelRezScript::LateRez() {
    RezMe();
}

void PanelRezScript::RezMe() {
    waiting = false;
    // A revive is free (`freeRez`): the wallet is left alone.
    if (tutoRez) {
        PlayFromStart(arrowHelpAnim, kArrowHideState);
    }
    // Whatever else is still scheduled here (a second Show) must not revive again.
    CancelInvoke();
    PlayFromStart(myAnimator, kHidePanelState);

    if (playerController) {
        glm::vec3 from =
            PlayerTransform ? PlayerTransform->transform().position() : glm::vec3(0.0f);
        playerController->ForceRez(NearestRespawn(from));
    }

    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("Rez", "level",
                                             std::to_string(LevelDataScript::idlevel));
    }
    if (adsManager) {
        adsManager->ShowAd();
    }
}

void PanelRezScript::CancelAll() {
    waiting = false;
    CancelInvoke();
}

glm::vec3 PanelRezScript::NearestRespawn(const glm::vec3& from) const {
    glm::vec3 best(0.0f);
    float bestDistance = 0.0f;
    bool found = false;
    for (const engine::Ref<engine::GameObject>& point : allRespawn) {
        if (!point) {
            continue;  // destroyed with its level part
        }
        glm::vec3 position = point->transform().position();
        float distance = glm::distance(position, from);
        // Strictly nearer only: on a tie the point collected first stays.
        if (!found || distance < bestDistance) {
            best = position;
            bestDistance = distance;
            found = true;
        }
    }
    return best;
}

}  // namespace game
