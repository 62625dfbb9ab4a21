#include "game/screens/BDScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "game/screens/PanelTutoScript.h"

namespace game {

namespace {

// How long one tap keeps the skip button up.
constexpr double kSkipShown = 3.0;

}  // namespace

void BDScript::Start() {
    isPlaying = true;
    pages_ = StartRoutine(Pages());
}

void BDScript::OnDestroy() {
    // A level left while the comic plays must not keep the pause screen away in the next.
    if (isPlaying && pages_ != 0) {
        isPlaying = false;
    }
}

engine::Routine BDScript::Pages() {
    while (true) {
        const float wait =
            pos < static_cast<int>(betweenT.size()) ? betweenT[static_cast<size_t>(pos)] : 0.0f;
        co_await engine::Wait(wait);
        ShowOnly(pos + 1);
        pos += 1;
        if (pos > kPages - 1) {
            pages_ = 0;
            End();
            co_return;
        }
    }
}

void BDScript::ShowOnly(int panel) {
    for (size_t i = 0; i < plans.size(); ++i) {
        if (plans[i]) {
            plans[i]->SetActive(static_cast<int>(i) == panel);
        }
    }
}

void BDScript::End() {
    // The same hand-over whether the pages ran out or the player skipped.
    isPlaying = false;
    if (panelTuto) {
        panelTuto->NextStep();
    }
    if (music) {
        music->Play();
    }
    gameObject().SetActive(false);
}

void BDScript::ShowButtonSkip() {
    engine::Analytics::Events().LogEvent("Skip_show");
    if (skipButton) {
        skipButton->SetActive(true);
    }
    // Each tap restarts the 3 s.
    CancelInvoke("HideButtonSkip");
    Invoke("HideButtonSkip", kSkipShown);
}

void BDScript::HideButtonSkip() {
    if (skipButton) {
        skipButton->SetActive(false);
    }
}

void BDScript::Skip() {
    engine::Analytics::Events().LogEvent("Skip_bd");
    CancelInvoke("HideButtonSkip");
    if (pages_ != 0) {
        StopRoutine(pages_);
        pages_ = 0;
    }
    ShowOnly(kPages);
    End();
}

}  // namespace game
