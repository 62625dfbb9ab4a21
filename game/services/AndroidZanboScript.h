#pragma once

#include "engine/core/Component.h"

namespace game {

// The bridge to the partner's native plugin on Android. The plugin object is never created in
// this build, so the bridge reports that it could not hand the activity over.
class AndroidZanboScript : public engine::Component {
public:
    // Whether the last hand-over reached the plugin.
    bool result = false;
    // The plugin object's handle; 0: none.
    int javaObj = 0;

    void SetActivityInNativePlugin();
    int GetJavaObject() const;
    void ShowTargetInfo();
};

}  // namespace game
