#pragma once

#include "engine/platform/ConsentDialog.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// The consent dialog for tests: it keeps the sections and stays open until the test closes it,
// with the toggles as the player left them.
class ScriptedConsentDialog : public ConsentDialog {
public:
    void Clear() override;
    void AddSection(const ConsentSection& section) override;
    void Show() override;
    bool IsShowing() const override { return showing_; }
    ConsentState StateOf(std::string_view id) const override;

    // The player's hand on a toggle of the open dialog.
    void SetToggle(const std::string& id, bool on);
    // Closes the open dialog, each section keeping its toggle.
    void Close();

    const std::vector<ConsentSection>& sections() const { return sections_; }
    int shows() const { return shows_; }

private:
    std::vector<ConsentSection> sections_;
    std::map<std::string, bool, std::less<>> toggles_;
    std::map<std::string, bool, std::less<>> answers_;
    bool showing_ = false;
    int shows_ = 0;
};

}  // namespace engine
