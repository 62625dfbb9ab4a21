#include "game/services/AndroidZanboScript.h"

#include "engine/core/Log.h"

namespace game {

void AndroidZanboScript::SetActivityInNativePlugin() {
    javaObj = GetJavaObject();
    result = javaObj != 0;
    if (!result) {
        engine::Log::Info("partner plugin: no native object; the activity was not handed over");
    }
}

int AndroidZanboScript::GetJavaObject() const {
    // No native plugin ships with this build.
    return 0;
}

void AndroidZanboScript::ShowTargetInfo() {}

}  // namespace game
