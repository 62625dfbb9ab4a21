#include "engine/platform/ConsentDialog.h"

#include <atomic>

namespace engine {
namespace {

// No dialog on this platform: nothing opens, so nothing is ever answered.
class ClosedConsentDialog : public ConsentDialog {
public:
    void Clear() override {}
    void AddSection(const ConsentSection&) override {}
    void Show() override {}
    bool IsShowing() const override { return false; }
    ConsentState StateOf(std::string_view) const override { return ConsentState::Unknown; }
};

ClosedConsentDialog gClosed;
std::atomic<ConsentDialog*> gCurrent{nullptr};

}  // namespace

ConsentDialog& ConsentDialog::Current() {
    ConsentDialog* dialog = gCurrent.load();
    return dialog ? *dialog : gClosed;
}

void ConsentDialog::SetCurrent(ConsentDialog* dialog) {
    gCurrent.store(dialog);
}

}  // namespace engine
