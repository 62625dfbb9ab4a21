#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Text;
class TouchButton;
class TouchJoystick;
}  // namespace engine

namespace game {

// The first level's tutorial overlay: after the comic, prompts to move, then to jump, then a
// congratulation, each advancing once the player has done what it asks. The first play also
// opens the consent dialog and draws the player's A/B group. Once the tutorial is finished it
// removes itself, the comic and the level's advice signs.
class PanelTutoScript : public engine::Component {
public:
    enum class steps { welcome, joystick, jump, well, done };

    // Scene values.
    engine::Ref<engine::GameObject> mainGO;
    engine::Ref<engine::TouchJoystick> joystick;
    engine::Ref<engine::TouchButton> jump;
    engine::Ref<engine::Text> valueText;
    // Hint 0 goes with the joystick prompt, hint 1 with the jump prompt.
    std::vector<engine::Ref<engine::GameObject>> value;
    engine::Ref<engine::GameObject> BD;
    engine::Ref<engine::AudioSource> musicGame;
    engine::Ref<engine::GameObject> boostButton;
    std::vector<engine::Ref<engine::GameObject>> bernards;

    engine::Ref<engine::Animator> myAnim;
    // The consent dialog's object, found before the first frame.
    engine::Ref<engine::GameObject> rgpdScript;
    bool joystickStep = false;
    bool jumpStep = false;
    steps currSteps = steps::welcome;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The player answered the prompt, or the comic ended: the next prompt 3 s later.
    void NextStep();
    void Late();

    // A draw of 0 to 999 that puts the player in the A/B test group: 201 chances in 1000.
    static bool InTestGroup(int draw);

private:
    void Moved(glm::vec2 move);
    void Tapped();
    void ListenJoystick(bool on);
    void ListenJump(bool on);
    void Hint(int index, bool shown);
    void Prompt(int entry);
    void DrawGroup();

    engine::Event<glm::vec2>::Token moveToken_ = 0;
    engine::Event<>::Token tapToken_ = 0;
    bool firstPlay_ = false;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::PanelTutoScript::steps> {
    static constexpr std::array names{"welcome", "joystick", "jump", "well", "done"};
};

}  // namespace engine
