/*
 * Keeps two sets of values: toggles_, which change while the dialog is open, and answers_, which
 * StateOf reads. Close copies the first over the second, so a change shows up in StateOf after
 * closing.
 */
#include "tests/support/ScriptedConsentDialog.h"

namespace engine {

void ScriptedConsentDialog::Clear() {
    sections_.clear();
    toggles_.clear();
    answers_.clear();
    showing_ = false;
}

void ScriptedConsentDialog::AddSection(const ConsentSection& section) {
    sections_.push_back(section);
    toggles_[section.id] = section.defaultOn;
}

void ScriptedConsentDialog::Show() {
    // With no sections there is nothing to ask, so the dialog does not open and the show is not
    // counted.
    if (sections_.empty()) {
        return;
    }
    showing_ = true;
    ++shows_;
}

ConsentState ScriptedConsentDialog::StateOf(std::string_view id) const {
    auto found = answers_.find(id);
    if (found == answers_.end()) {
        return ConsentState::Unknown;
    }
    return found->second ? ConsentState::Yes : ConsentState::No;
}

void ScriptedConsentDialog::SetToggle(const std::string& id, bool on) {
    if (showing_ && toggles_.count(id)) {
        toggles_[id] = on;
    }
}

void ScriptedConsentDialog::Close() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    answers_ = toggles_;
}

}  // namespace engine
