#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/ConsentDialog.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Image;
class RectTransform;

// The consent dialog on the desktop: a modal built in the running world, on a canvas above every
// other, that survives scene loads while open. A backdrop swallows the touches meant for the game
// beneath; each section shows its title, its description and a toggle; "Close" ends it.
//
// Paths, for input scripts and tests: "ConsentDialog/Panel/Section0/Toggle" and
// "ConsentDialog/Panel/Close".
class CanvasConsentDialog : public ConsentDialog {
public:
    static constexpr const char* kRootName = "ConsentDialog";
    // Above the game's canvases and its loading screen.
    static constexpr int kSortingOrder = 1000;

    CanvasConsentDialog() = default;
    ~CanvasConsentDialog() override;
    CanvasConsentDialog(const CanvasConsentDialog&) = delete;
    CanvasConsentDialog& operator=(const CanvasConsentDialog&) = delete;

    void Clear() override;
    void AddSection(const ConsentSection& section) override;
    void Show() override;
    // False too once its objects are gone (the world that held them ended).
    bool IsShowing() const override;
    ConsentState StateOf(std::string_view id) const override;

    // Where the toggle of a section stands while the dialog is open.
    bool ToggleOn(const std::string& id) const;

private:
    struct Toggle {
        Ref<Image> track;
        Ref<RectTransform> knob;
    };

    void Build();
    void Flip(size_t index);
    void ShowToggle(size_t index);
    void Close();

    std::vector<ConsentSection> sections_;
    std::vector<bool> on_;
    std::vector<Toggle> toggles_;
    std::map<std::string, bool, std::less<>> answers_;
    Ref<GameObject> root_;
};

}  // namespace engine
