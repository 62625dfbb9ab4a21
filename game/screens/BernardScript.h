#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class Text;
}  // namespace engine

namespace game {

// An advice sign: a character whose speech bubble shows a short hint from the string table.
class BernardScript : public engine::Component {
public:
    enum class advice { hello, tutoplane, tutotnt, tutonitro, twice, monster, wall, done };

    // Canvas units per character of the hint, and the bubble's height.
    static constexpr float kCharWidth = 34.0f;
    static constexpr float kBubbleHeight = 123.0f;
    // How much larger than its label the bubble is drawn.
    static constexpr glm::vec2 kBubbleMargin{60.0f, 20.0f};

    engine::Ref<engine::Text> valueText;
    advice myAdvice = advice::hello;

    void Awake() override;

    // The string table entry of an advice, or -1 for a value outside the list.
    static int EntryOf(advice a);
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::BernardScript::advice> {
    static constexpr std::array names{"hello", "tutoplane", "tutotnt", "tutonitro",
                                      "twice", "monster",   "wall",    "done"};
};

}  // namespace engine
