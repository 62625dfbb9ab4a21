#include "game/powerups/NitroRewardScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// The pulse warns this long before the trail goes.
constexpr double kPulseLead = 2.0;

}  // namespace

void NitroRewardScript::Awake() {
    animNitro.clear();
    for (const auto& coin : allNitroGold) {
        if (coin) {
            animNitro.emplace_back(coin->GetComponentInChildren<engine::Animator>(true));
        }
    }
}

void NitroRewardScript::OnEnable() {
    // Shown again, the trail starts from no coin, as the first time; coins already taken stay
    // taken when they come back on.
    for (const auto& coin : allNitroGold) {
        if (coin) {
            coin->SetActive(false);
        }
    }
    pos = 0;
    startTime = engine::Time::realtimeSinceStartup() + timeToGetAll;
    StartRoutine(Reveal());
}

engine::Routine NitroRewardScript::Reveal() {
    // Each coin is due a fixed step after the last one, so slow frames do not stretch the trail.
    double due = engine::Time::time();
    while (pos < static_cast<int>(allNitroGold.size())) {
        if (const auto& coin = allNitroGold[pos]) {
            coin->SetActive(true);
        }
        ++pos;
        due += framerate;
        co_await engine::Wait(due - engine::Time::time());
    }
}

void NitroRewardScript::Update() {
    double now = engine::Time::realtimeSinceStartup();
    if (!pulse && now > startTime - kPulseLead) {
        for (const auto& anim : animNitro) {
            if (anim) {
                anim->Play("NitroGoldPulse");
            }
        }
        pulse = true;
    }
    if (now > startTime) {
        gameObject().SetActive(false);
    }
}

}  // namespace game
