#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A fixed caption filled once from the string table, by entry number.
class LanguageReferenceScript : public engine::Component {
public:
    int reference = 0;
    // Show the entry as written rather than in capitals.
    bool lower = false;

    void Awake() override;
    void Start() override;

    // Fills the label unless it already is; a partner on the same object that works on the
    // filled text calls it first.
    void Fill();

private:
    engine::Ref<engine::Text> label;
    bool filled_ = false;
};

}  // namespace game
