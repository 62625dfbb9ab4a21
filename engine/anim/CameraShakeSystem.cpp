/*
 * Holds the running shakes without owning them: Shake adds a shake, StopShake removes it, and
 * BeginFrame has those listed take their offsets off through Withdraw.
 */
#include "engine/anim/CameraShakeSystem.h"

#include "engine/anim/CameraShake.h"

#include <algorithm>

namespace engine {

CameraShakeSystem::CameraShakeSystem(Runtime& /*runtime*/) {}

void CameraShakeSystem::Add(CameraShake& shake) {
    // Restarting a running shake lands here again, so a duplicate is dropped.
    if (std::find(shakes_.begin(), shakes_.end(), &shake) == shakes_.end()) {
        shakes_.push_back(&shake);
    }
}

void CameraShakeSystem::Remove(CameraShake& shake) {
    std::erase(shakes_, &shake);
}

void CameraShakeSystem::BeginFrame() {
    for (CameraShake* shake : shakes_) {
        shake->Withdraw();
    }
}

}  // namespace engine
