#pragma once

#include <glm/glm.hpp>

#include <SDL2/SDL_events.h>

#include <optional>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;

namespace engine {
class InputSystem;
enum class KeyCode;
enum class GamepadButton;
enum class GamepadAxis;
}  // namespace engine

namespace host {

// Hands SDL's input to the world's InputSystem, which maps it onto the touch controls and
// the UI: keys, the mouse, touches, and game controllers opened and closed as they come and go.
class DesktopInput {
public:
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // True when the event was input. `windowSize` and `drawableSize` convert window points to
    // the drawable's pixels (they differ on high-DPI screens).
    bool Handle(const SDL_Event& event, engine::InputSystem& input, glm::ivec2 windowSize,
                glm::ivec2 drawableSize);

    // The engine's names of SDL's keys, buttons and axes; empty for those the game ignores.
    static std::optional<engine::KeyCode> KeyFor(SDL_Scancode scancode);
    static std::optional<engine::GamepadButton> ButtonFor(int sdlButton);
    static std::optional<engine::GamepadAxis> AxisFor(int sdlAxis);
    // An SDL axis reading as the engine's -1..1 with y up.
    static float AxisValue(int sdlAxis, int value);

private:
    void OpenController(int deviceIndex);
    bool CloseController(SDL_JoystickID id);

    std::vector<SDL_GameController*> controllers_;
};

}  // namespace host
