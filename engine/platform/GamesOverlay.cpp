/*
 * Builds a modal screen out of UI objects and takes it down again. Open creates the whole tree
 * under one named root: a dim layer, a window with title and lines, and a close button. The
 * component sits on that root, so the button and the back key both end in Close, which destroys
 * everything at once. The root's name is how Open and HoldsBackKey find an open overlay.
 */
#include "engine/platform/GamesOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Above every screen of the game.
constexpr int kSortingOrder = 50;
// The eleventh line sits at 270 - 10 * 54 = -270. A twelfth at -324 would be only 36 units from
// the centre of the 84-high close button at -360.
constexpr size_t kMaxLines = 11;
constexpr glm::vec2 kWindowSize{1040.0f, 860.0f};
constexpr float kFirstLineY = 270.0f;
constexpr float kLineStep = 54.0f;
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.65f};
constexpr glm::vec4 kWindow{0.11f, 0.14f, 0.22f, 0.97f};
constexpr glm::vec4 kTitleColour{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kButton{0.25f, 0.55f, 0.9f, 1.0f};

RectTransform* Place(GameObject& object, glm::vec2 position, glm::vec2 size) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* Label(GameObject& parent, const char* name, std::string text, glm::vec2 position,
            glm::vec2 size, int fontSize, TextAnchor alignment) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, position, size);
    auto* label = object->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->wrap = false;
    // Fitting is capped at the requested size, so a long text may shrink but a short one is not
    // enlarged.
    label->bestFit = true;
    label->maxSize = fontSize;
    return label;
}

}  // namespace

GameObject* GamesOverlay::Open(const std::string& title, const std::vector<std::string>& lines) {
    if (GameObject* open = GameObject::Find(kObjectName)) {
        Destroy(open);
    }
    GameObject* root = GameObject::Create(kObjectName);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    canvas->sortingOrder = kSortingOrder;
    canvas->navigation = true;
    // Catches every touch, so nothing under the screen is pressed while it is up.
    GameObject* dim = GameObject::Create("Dim", root);
    RectTransform* dimRect = Place(*dim, {0.0f, 0.0f}, {0.0f, 0.0f});
    dimRect->anchorMin = {0.0f, 0.0f};
    dimRect->anchorMax = {1.0f, 1.0f};
    dim->AddComponent<Image>()->color = kDim;

    GameObject* window = GameObject::Create("Window", root);
    Place(*window, {0.0f, 0.0f}, kWindowSize);
    window->AddComponent<Image>()->color = kWindow;
    Label(*window, "Title", title, {0.0f, 360.0f}, {960.0f, 70.0f}, 46, TextAnchor::MiddleCenter)
        ->color = kTitleColour;
    const size_t shown = std::min(lines.size(), kMaxLines);
    for (size_t i = 0; i < shown; ++i) {
        const std::string name = "Line_" + std::to_string(i);
        // "Ann\t120" gives "Ann" on the left and "120" on the right. Without a tab, find returns
        // npos and substr keeps the whole line. Only the first tab splits; later ones stay in the
        // value.
        const size_t tab = lines[i].find('\t');
        const glm::vec2 place{0.0f, kFirstLineY - kLineStep * static_cast<float>(i)};
        Text* left = Label(*window, name.c_str(), lines[i].substr(0, tab), place, {940.0f, 50.0f},
                           32, TextAnchor::MiddleLeft);
        if (tab != std::string::npos) {
            // Child of the left label with no offset and the same size, so both texts share one
            // row.
            Label(left->gameObject(), "Value", lines[i].substr(tab + 1), {0.0f, 0.0f},
                  {940.0f, 50.0f}, 32, TextAnchor::MiddleRight);
        }
    }

    GameObject* close = GameObject::Create("Close", window);
    Place(*close, {0.0f, -360.0f}, {320.0f, 84.0f});
    close->AddComponent<Image>()->color = kButton;
    auto* overlay = root->AddComponent<GamesOverlay>();
    // The click handler holds a Ref and tests it when run, instead of relying on a raw pointer to
    // the component.
    Ref<GamesOverlay> handle(overlay);
    close->AddComponent<Button>()->clicked.Subscribe([handle] {
        if (handle) {
            handle->Close();
        }
    });
    Label(*close, "Label", "OK", {0.0f, 0.0f}, {300.0f, 80.0f}, 40, TextAnchor::MiddleCenter);
    return root;
}

// Closing removes the object the lookup relies on, so the recorded frame keeps the answer true for
// the rest of that frame. A press in frame 120 still counts there for screens that update after
// the overlay, but no longer in frame 121.
bool GamesOverlay::HoldsBackKey() {
    return GameObject::Find(kObjectName) != nullptr || backKeyFrame_ == Time::frameCount();
}

void GamesOverlay::Update() {
    if (Input::backKeyDown()) {
        // Recorded only for the back key: closing by the button uses up no key press.
        backKeyFrame_ = Time::frameCount();
        Close();
    }
}

void GamesOverlay::Close() {
    Destroy(&gameObject());
}

}  // namespace engine
