#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// The panel stack: turns the back key into one class-wide close-everything event that every
// pop-up panel listens to. Its flags and events are class-wide and outlive scenes.
class PanelManagerScript : public engine::Component {
public:
    using CloseAll = std::function<void()>;

    // The in-level pause panel is shown (kept by the pause screen).
    inline static bool open = false;
    // The back key is ignored (the results screen is up); cleared by the next panel stack.
    inline static bool alwaysHide = false;
    // Every subscribed panel's close operation, raised on a back-key press.
    inline static engine::Event<> OnEscape;
    // A back-key press that no shown panel took: what the quit panel opens on.
    inline static engine::Event<> OnBackUnclaimed;

    void Awake() override;
    void Update() override;

    // A panel's close operation on the back key. The panel counts as showing while its object
    // is active, so a press that closes it does not also reach OnBackUnclaimed.
    template <typename T>
    static void Add(T* panel, void (T::*close)()) {
        OnEscape.Subscribe(panel, close);
        Track(panel, {});
    }
    // The same for a panel whose object stays active while it is hidden (it hides a child or
    // plays a closed state): `showing` says when it is on screen.
    template <typename T>
    static void Add(T* panel, void (T::*close)(), bool (T::*showing)() const) {
        OnEscape.Subscribe(panel, close);
        Track(panel, [showing](const engine::Component& c) {
            return (static_cast<const T&>(c).*showing)();
        });
    }
    template <typename T>
    static void Remove(T* panel, void (T::*close)()) {
        OnEscape.Unsubscribe(panel, close);
        Untrack(panel);
    }

    // What a back-key press does: closes every panel; true when one of them was showing.
    static bool Escape();
    static void ResetForTests();

private:
    using Showing = std::function<bool(const engine::Component&)>;
    struct Panel {
        engine::Ref<engine::Component> component;
        // Empty: showing while its object is active.
        Showing showing;
    };

    static void Track(engine::Component* panel, Showing showing);
    static void Untrack(engine::Component* panel);

    inline static std::vector<Panel> panels_;
    inline static uint64_t handledFrame_ = 0;
};

}  // namespace game
