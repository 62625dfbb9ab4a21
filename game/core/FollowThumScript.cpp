#include "game/core/FollowThumScript.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// The base follows once the thumb is this far out, as a fraction of maxValue.
constexpr float kFollowFrom = 0.5f;
// Fraction of the gap the base closes per second of dragging.
constexpr float kFollowRate = 4.0f;
// The decoy stops sliding this close to its rest place (pixels).
constexpr float kRestDistance = 0.1f;
constexpr float kScreenWidthPerMaxValue = 4.57f;

glm::vec3 At(const engine::RectTransform& rect) {
    return glm::vec3(rect.screenPosition(), 0.0f);
}

glm::ivec2 ScreenSize() {
    return {engine::Application::screenWidth(), engine::Application::screenHeight()};
}
}  // namespace

void FollowThumScript::Awake() {
    if (!joystick) {
        joystick = gameObject().GetComponentInChildren<engine::TouchJoystick>(true);
    }
    maxValue = static_cast<float>(engine::Application::screenWidth()) / kScreenWidthPerMaxValue;
}

void FollowThumScript::Start() {
    if (fakeJoystick) {
        savPosFake = At(*fakeJoystick);
        restAnchored_ = fakeJoystick->anchoredPosition;
        restScreen_ = ScreenSize();
    }
    if (joystick && !subscribed_) {
        moveToken_ = joystick->moved.Subscribe([this](glm::vec2 v) { NewPos(v); });
        subscribed_ = true;
    }
}

void FollowThumScript::OnDestroy() {
    if (subscribed_ && joystick) {
        joystick->moved.Unsubscribe(moveToken_);
    }
    subscribed_ = false;
}

void FollowThumScript::NewPos(glm::vec2 /*posThum*/) {
    smoothFake = false;
    if (!rectThumb || !rectBack || maxValue <= 0.0f) {
        return;
    }
    // Keys and gamepads have no thumb to trail: the stick places its knob from the base every
    // frame, so a base chasing that knob would run off across the screen.
    if (joystick && !joystick->isPointerHeld()) {
        return;
    }
    const glm::vec3 thumb = At(*rectThumb);
    const glm::vec3 back = At(*rectBack);
    if (glm::distance(thumb, back) / maxValue < kFollowFrom) {
        return;
    }
    // The thumb rides on the base: move the base, then put the thumb back where the finger is.
    savThumb = thumb;
    const float t = engine::MathUtil::Clamp01(kFollowRate * engine::Time::deltaTime());
    const glm::vec3 moved = back + (thumb - back) * t;
    rectBack->SetScreenPosition(glm::vec2(moved));
    rectThumb->SetScreenPosition(glm::vec2(savThumb));
}

void FollowThumScript::FollowScreenSize() {
    if (ScreenSize() == restScreen_) {
        return;
    }
    // Lay the decoy out at rest on the new screen to read where that is, then put it back.
    const glm::vec2 now = fakeJoystick->anchoredPosition;
    fakeJoystick->anchoredPosition = restAnchored_;
    savPosFake = At(*fakeJoystick);
    fakeJoystick->anchoredPosition = now;
    restScreen_ = ScreenSize();
}

void FollowThumScript::ComeBackSmooth() {
    if (!fakeJoystick || !rectBack) {
        return;
    }
    FollowScreenSize();
    fakeJoystick->SetScreenPosition(rectBack->screenPosition());
    smoothFake = true;
    animationTime = 0.0f;
}

void FollowThumScript::Update() {
    if (!smoothFake || !fakeJoystick) {
        return;
    }
    FollowScreenSize();
    animationTime += engine::Time::deltaTime();
    const glm::vec3 from = At(*fakeJoystick);
    const float t = engine::MathUtil::Clamp01(animationTime);
    const glm::vec3 now = from + (savPosFake - from) * t;
    fakeJoystick->SetScreenPosition(glm::vec2(now));
    if (glm::distance(now, savPosFake) < kRestDistance) {
        smoothFake = false;
    }
}

}  // namespace game
