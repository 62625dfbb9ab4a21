#include "engine/ui/UiBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiBehaviour::OnEnable() {}

void UiBehaviour::OnDisable() {
    // A pointer held on an element that goes away must not reach it later.
    if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) {
        ui->ReleaseCaptures(*this);
    }
}

}  // namespace engine
