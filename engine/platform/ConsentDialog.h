#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a section of the consent dialog holds: unknown until a shown dialog was closed.
enum class ConsentState { Unknown, Yes, No };

// One choice of the dialog: an id to read it back by, the texts the player reads, and where its
// toggle starts.
struct ConsentSection {
    std::string id;
    std::string title;
    std::string description;
    bool defaultOn = true;
};

// The platform's consent dialog: a modal over the game with one toggle per section, shown until
// the player closes it. The caller waits on IsShowing() and then reads each section's state.
class ConsentDialog {
public:
    // The dialog the host installed; until then one that never opens and knows no answer. The
    // one set is not owned and must outlive its use; nullptr puts the closed one back.
    static ConsentDialog& Current();
    static void SetCurrent(ConsentDialog* dialog);

    virtual ~ConsentDialog() = default;

    // Starts a new dialog: the sections of the last one are forgotten.
    virtual void Clear() = 0;
    virtual void AddSection(const ConsentSection& section) = 0;
    // Opens the dialog over everything else; a dialog without sections does not open.
    virtual void Show() = 0;
    virtual bool IsShowing() const = 0;
    // Yes or No once the dialog that held the section was closed; Unknown before, or for an id
    // it never held.
    virtual ConsentState StateOf(std::string_view id) const = 0;
};

}  // namespace engine
