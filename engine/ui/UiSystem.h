#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class UiBehaviour;

// What became of a click, so that scripted input and tests can say why nothing happened.
enum class ClickResult {
    Clicked,
    NothingThere,     // no UI element under the point
    Blocked,          // the topmost element under the point does not take presses
    NotInteractable,  // the element is greyed out
    Inactive,         // the object or the component is switched off
    NotFound,         // no object at that path
    NotClickable,     // the object has nothing that takes presses
};
const char* ToString(ClickResult result);

// The UI of a world: its enabled canvases in drawing order, hit tests, and the routing of
// pointers (touches, the mouse, scripted clicks) to the elements that take them. Pointers are
// handled at once, whatever the time scale.
class UiSystem : public RuntimeSystem {
public:
    // Pointer travel (pixels) before a press inside a scroll view turns into a drag.
    static constexpr float kDragThreshold = 10.0f;

    explicit UiSystem(Runtime& runtime);

    // After the other systems' end of frame (animation included).
    int order() const override { return 500; }
    // Lays every element out once, so that moves of their Transforms show in anchoredPosition.
    void EndFrame() override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Root canvases and the nested ones that sort apart, by sorting order, ties in the order
    // they were enabled.
    const std::vector<Canvas*>& canvases();

    // Every active object under those canvases, back to front (what draws later is on top):
    // canvases by sorting order, then parents before children, siblings in order; a nested
    // canvas that sorts apart is left to its own turn. With `layouts`, each object's layout
    // too, at the same index (laid out on the way).
    void CollectDrawOrder(std::vector<GameObject*>& out, std::vector<UiLayout>* layouts = nullptr);

    struct Hit {
        // The topmost element that catches pointers, or null.
        GameObject* object = nullptr;
        // The nearest enabled elements up its chain that take presses and drags.
        UiBehaviour* press = nullptr;
        UiBehaviour* drag = nullptr;
    };
    Hit HitTest(glm::vec2 screenPoint);

    // A press and release at a screen point.
    ClickResult Click(glm::vec2 screenPoint);
    // A press and release on the element at an object path ("Canvas/Panel/Button"), wherever
    // it is drawn.
    ClickResult ClickPath(std::string_view path);
    // An object by its path from a root, active or not; an active match is preferred.
    static GameObject* FindByPath(std::string_view path);

    // Pointer input from the host, the input script or tests. Returns whether a UI element
    // took the press (so the game does not also treat it as a tap on the world).
    bool PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    bool IsPointerHeld(int pointerId) const;
    // Forgets pointers held on an element being switched off.
    void ReleaseCaptures(UiBehaviour& element);

    // Keyboard and gamepad focus. Only buttons of canvases with `navigation` take it, and of
    // those only the ones a tap at their centre would press: buttons under a pop-up's backdrop
    // or off the screen are passed by, so the focus stays on the front panel.
    // The focused button, or null when there is none or it can no longer be pressed.
    Button* focused();
    // Moves the focus to the nearest button in that screen direction (x right, y up); with no
    // focus yet, focuses the button nearest the screen's centre. A button inside a scroll view
    // is scrolled to the view's middle. False when nothing changed.
    bool Navigate(glm::vec2 direction);
    // A pointer's press clears the focus.
    // Presses the focused button; false when there is none.
    bool Submit();
    void SetFocus(Button* button);
    // Whether any enabled root canvas takes keyboard navigation.
    bool hasNavigation();

private:
    struct Pointer {
        int id = 0;
        Ref<UiBehaviour> press;
        Ref<UiBehaviour> drag;
        PointerEvent event;
        bool dragging = false;
    };

    void Visit(GameObject& object, std::vector<GameObject*>& out, std::vector<UiLayout>* layouts,
               const UiLayout* parentLayout);
    Pointer* FindPointer(int id);
    ClickResult PressAndRelease(UiBehaviour& target, glm::vec2 at);

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<GameObject*> scratch_;
    std::vector<UiLayout> layouts_;
    void CollectFocusable(std::vector<Button*>& out);
    bool Focusable(Button& button);
    void Reveal(Button& button);

    std::vector<Pointer> pointers_;
    Ref<Button> focus_;
    std::vector<Button*> focusable_;
};

}  // namespace engine
