/*
 * Builds a modal consent dialog out of UI objects and keeps its answers by section id. Sections
 * are added first; Show then copies their defaults into on_ and calls Build. While the dialog is
 * open, toggles change only on_, and Close copies on_ into answers_, which StateOf reads. The
 * lists on_ and toggles_ run parallel to sections_, so one index serves all three.
 */
#include "engine/platform/CanvasConsentDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Canvas units at the reference height of 1080.
constexpr glm::vec2 kPanelSize{1180.0f, 500.0f};
constexpr float kSectionHeight = 290.0f;
constexpr glm::vec2 kTrackSize{150.0f, 76.0f};
constexpr glm::vec2 kKnobSize{62.0f, 62.0f};
// Offset of the knob from the track's centre, to either side. Half the width difference is (150 -
// 62) / 2 = 44, so 37 leaves a gap of 7 at the end, equal to the (76 - 62) / 2 = 7 above and
// below.
constexpr float kKnobTravel = 37.0f;
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 kPanel{0.97f, 0.97f, 0.95f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kTrackOn{0.18f, 0.66f, 0.36f, 1.0f};
constexpr glm::vec4 kTrackOff{0.62f, 0.63f, 0.66f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kCloseButton{0.16f, 0.36f, 0.78f, 1.0f};

RectTransform* Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 position, glm::vec2 size) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* Label(GameObject& parent, const char* name, const std::string& text, int size,
            TextAnchor alignment, glm::vec4 colour) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = alignment;
    label->color = colour;
    return label;
}

}  // namespace

CanvasConsentDialog::~CanvasConsentDialog() {
    // The world may already be gone; a live one loses the dialog with its owner.
    if (root_ && Runtime::CurrentOrNull()) {
        engine::Destroy(root_.get());
    }
}

// Close has to come first: it writes an open dialog's answers, which would otherwise survive the
// clearing.
void CanvasConsentDialog::Clear() {
    Close();
    sections_.clear();
    answers_.clear();
}

void CanvasConsentDialog::AddSection(const ConsentSection& section) {
    sections_.push_back(section);
}

// Does nothing without sections, without a running world or while already open. Each opening
// starts from the sections' defaults, not from earlier answers, and StateOf gives Unknown until
// the dialog is closed.
void CanvasConsentDialog::Show() {
    if (sections_.empty() || IsShowing() || !Runtime::CurrentOrNull()) {
        return;
    }
    on_.clear();
    for (const ConsentSection& section : sections_) {
        on_.push_back(section.defaultOn);
    }
    answers_.clear();
    Build();
}

bool CanvasConsentDialog::IsShowing() const {
    return root_ && root_->activeInHierarchy();
}

ConsentState CanvasConsentDialog::StateOf(std::string_view id) const {
    auto found = answers_.find(id);
    if (found == answers_.end()) {
        return ConsentState::Unknown;
    }
    return found->second ? ConsentState::Yes : ConsentState::No;
}

// Reads the working state in on_, not the recorded answer. For a repeated id the first section
// counts.
bool CanvasConsentDialog::ToggleOn(const std::string& id) const {
    for (size_t i = 0; i < sections_.size() && i < on_.size(); ++i) {
        if (sections_[i].id == id) {
            return on_[i];
        }
    }
    return false;
}

void CanvasConsentDialog::Build() {
    GameObject* root = GameObject::Create(kRootName);
    // The dialog belongs to no scene: a load while it is open must not end it unanswered.
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 1.0f;
    canvas->navigation = true;
    root_ = root;

    GameObject* backdrop = GameObject::Create("Backdrop", root);
    Place(*backdrop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->AddComponent<Image>()->color = kBackdrop;

    GameObject* panel = GameObject::Create("Panel", root);
    // One section gives 500, two give 790. Show refuses an empty list, which keeps size() - 1 from
    // wrapping round.
    const float height = kPanelSize.y + kSectionHeight * static_cast<float>(sections_.size() - 1);
    Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelSize.x, height});
    panel->AddComponent<Image>()->color = kPanel;

    toggles_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) {
        const ConsentSection& section = sections_[i];
        GameObject* row = GameObject::Create(fmt::format("Section{}", i), panel);
        // Rows go down from the panel's top edge: the first at -40, the second at -330.
        Place(*row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40.0f - kSectionHeight * static_cast<float>(i)},
              {-80.0f, kSectionHeight});

        Text* title = Label(*row, "Title", section.title, 52, TextAnchor::UpperLeft, kInk);
        Place(title->gameObject(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {-220.0f, 90.0f});
        Text* about =
            Label(*row, "Description", section.description, 32, TextAnchor::UpperLeft, kInk);
        Place(about->gameObject(), {0, 0}, {1, 1}, {0, 1}, {0, -100.0f}, {-220.0f, -100.0f});

        GameObject* toggle = GameObject::Create("Toggle", row);
        Place(*toggle, {1, 1}, {1, 1}, {1, 1}, {0, -8.0f}, kTrackSize);
        auto* track = toggle->AddComponent<Image>();
        auto* button = toggle->AddComponent<Button>();
        // The handler keeps the index instead of a reference to the section, since AddSection may
        // reallocate the vector.
        button->clicked.Subscribe([this, i] { Flip(i); });
        GameObject* knob = GameObject::Create("Knob", toggle);
        RectTransform* knobRect =
            Place(*knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kKnobSize);
        auto* knobImage = knob->AddComponent<Image>();
        knobImage->color = kWhite;
        // Leaves a tap on the knob to the track behind it, which carries the button.
        knobImage->raycastTarget = false;
        // Must precede ShowToggle, which indexes toggles_ and gives the track its first colour and
        // the knob its side.
        toggles_.push_back({Ref<Image>(track), Ref<RectTransform>(knobRect)});
        ShowToggle(i);
    }

    GameObject* close = GameObject::Create("Close", panel);
    Place(*close, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 44.0f}, {340.0f, 104.0f});
    close->AddComponent<Image>()->color = kCloseButton;
    close->AddComponent<Button>()->clicked.Subscribe([this] { Close(); });
    Text* word = Label(*close, "Text", "Close", 44, TextAnchor::MiddleCenter, kWhite);
    Place(word->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

void CanvasConsentDialog::Flip(size_t index) {
    if (index < on_.size()) {
        on_[index] = !on_[index];
        ShowToggle(index);
    }
}

// The index must be valid in both toggles_ and on_, as it is not checked here. The references are
// tested because the objects can vanish before the dialog does.
void CanvasConsentDialog::ShowToggle(size_t index) {
    const Toggle& toggle = toggles_[index];
    const bool on = on_[index];
    if (toggle.track) {
        toggle.track->color = on ? kTrackOn : kTrackOff;
    }
    if (toggle.knob) {
        toggle.knob->anchoredPosition = {on ? kKnobTravel : -kKnobTravel, 0.0f};
    }
}

// If the objects went away with their world, nothing is recorded and that opening's sections stay
// Unknown.
void CanvasConsentDialog::Close() {
    if (!IsShowing()) {
        root_.reset();
        return;
    }
    // A section added while the dialog is open has no entry in on_ yet, so the loop stops at the
    // shorter list and that section gets no answer. For a repeated id the last section's value
    // remains.
    for (size_t i = 0; i < sections_.size() && i < on_.size(); ++i) {
        answers_[sections_[i].id] = on_[i];
    }
    engine::Destroy(root_.get());
    root_.reset();
    toggles_.clear();
}

}  // namespace engine
