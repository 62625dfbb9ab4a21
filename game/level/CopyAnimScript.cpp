#include "game/level/CopyAnimScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// In order of precedence: the first one that differs wins.
constexpr std::array<std::string_view, 5> kBools{"walk", "jump", "die", "wall", "slope"};

}  // namespace

void CopyAnimScript::Awake() {
    if (!myAnimator) {
        myAnimator = gameObject().GetComponent<engine::Animator>();
    }
}

void CopyAnimScript::Update() {
    if (!followAnim || !myAnimator) {
        return;
    }
    for (std::string_view name : kBools) {
        if (!followAnim->GetBool(name) || myAnimator->GetBool(name)) {
            continue;
        }
        for (std::string_view cleared : kBools) {
            myAnimator->SetBool(cleared, false);
        }
        if (name == "wall") {
            // The double has no wall pose: it walks, but remembers the wall.
            myAnimator->Play("walk");
        } else if (name != "slope") {
            // A slide keeps whatever state it is in; the bool drives its transition.
            myAnimator->Play(name);
        }
        myAnimator->SetBool(name, true);
        return;
    }
}

}  // namespace game
