#pragma once

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"

#include <array>

namespace game {

// Shows or hides its object before the first frame by the platform it is meant for: the Android
// family's objects stay, the others' go.
class OSHiderScript : public engine::Component {
public:
    enum class visible { Android = 0, iOS = 1, amazon = 2 };

    visible OS = visible::Android;

    void Start() override;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::OSHiderScript::visible> {
    static constexpr std::array names{"Android", "iOS", "amazon"};
};

}  // namespace engine
