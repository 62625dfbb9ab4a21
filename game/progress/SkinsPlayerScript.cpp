/*
 * Dresses the player model by switching objects on and off and changing the body material. Awake
 * finds the settings store, then Start calls LoadSkin, which passes the stored choice to Refresh,
 * and Refresh applies that skin's row of kLooks. Refresh takes off only the normal hat, so going
 * from one special skin to another needs HideOldSkins first. A new hat therefore has to be in both
 * kLooks, to be worn, and kHats, to be removed.
 */
#include "game/progress/SkinsPlayerScript.h"

#include "engine/core/GameObject.h"
#include "engine/view/MeshRenderer.h"

#include <array>

namespace game {
namespace {

using Part = engine::Ref<engine::GameObject> SkinsPlayerScript::*;
using BodyMaterial = engine::Material SkinsPlayerScript::*;
using Skins = SkinsSettingsScript::Skins;

// What each skin puts on: a hat or mask, eyes in place of the normal ones, a body material;
// null where it changes nothing.
struct Look {
    // These are pointers to members, not objects, so one constant table serves every instance and
    // is resolved with this->*.
    Part hat;
    Part eyes;
    BodyMaterial body;
};

// Indexed by the Skins value, so rows must follow the enum's order. The size comes from SIZE_ENUM:
// an extra row does not compile, but a missing one is filled with nulls and changes nothing when
// worn.
constexpr std::array<Look, static_cast<size_t>(Skins::SIZE_ENUM)> kLooks{{
    {&SkinsPlayerScript::normalHat, nullptr, nullptr},     // Render_Base_Skin
    {&SkinsPlayerScript::beer, nullptr, nullptr},          // Render_Beer_Helmet
    {&SkinsPlayerScript::bonnet, nullptr, nullptr},        // Render_Bonnet
    {&SkinsPlayerScript::conquistador, nullptr, nullptr},  // Render_Conquistadore
    {&SkinsPlayerScript::crown, nullptr, nullptr},         // Render_Crown
    {nullptr, &SkinsPlayerScript::onlyEyes, nullptr},      // Render_Eyes
    {&SkinsPlayerScript::helmetdark, &SkinsPlayerScript::onlyEyes,
     &SkinsPlayerScript::materialDarkHelmet},             // Render_Helmet
    {&SkinsPlayerScript::hermes, nullptr, nullptr},       // Render_Hermes_Helmet
    {&SkinsPlayerScript::bernard, nullptr, nullptr},      // Render_Hermit_Crab_Helmet
    {&SkinsPlayerScript::inca, nullptr, nullptr},         // Render_Inca
    {&SkinsPlayerScript::indian, nullptr, nullptr},       // Render_Indian
    {&SkinsPlayerScript::indiana, nullptr, nullptr},      // Render_Indiana_Jones
    {&SkinsPlayerScript::bowlcut, nullptr, nullptr},      // Render_Indigene
    {&SkinsPlayerScript::jackSparrow, nullptr, nullptr},  // Render_Jack_Sparrow
    {&SkinsPlayerScript::lilPookle, nullptr, nullptr},    // Render_Lil_Pookle
    {&SkinsPlayerScript::strawhat, nullptr, nullptr},     // Render_One_Piece
    {&SkinsPlayerScript::pirateHat, nullptr, nullptr},    // Render_Pirate
    {&SkinsPlayerScript::skull, nullptr, nullptr},        // Render_Skull
    {&SkinsPlayerScript::akuMask, nullptr, nullptr},      // Render_Tropical_Forest
    {&SkinsPlayerScript::unicorn, &SkinsPlayerScript::unicornEyes,
     &SkinsPlayerScript::materialUnicorn},                                        // Render_Unicorn
    {nullptr, &SkinsPlayerScript::zombiEyes, &SkinsPlayerScript::materialZombi},  // Render_Zombi
}};

// Every hat named in kLooks, in no required order. There are 19 for 21 skins because the eyes and
// zombi looks have none.
constexpr std::array<Part, 19> kHats{
    &SkinsPlayerScript::normalHat, &SkinsPlayerScript::indian,
    &SkinsPlayerScript::crown,     &SkinsPlayerScript::beer,
    &SkinsPlayerScript::bonnet,    &SkinsPlayerScript::conquistador,
    &SkinsPlayerScript::akuMask,   &SkinsPlayerScript::helmetdark,
    &SkinsPlayerScript::hermes,    &SkinsPlayerScript::bernard,
    &SkinsPlayerScript::inca,      &SkinsPlayerScript::indiana,
    &SkinsPlayerScript::bowlcut,   &SkinsPlayerScript::jackSparrow,
    &SkinsPlayerScript::lilPookle, &SkinsPlayerScript::strawhat,
    &SkinsPlayerScript::pirateHat, &SkinsPlayerScript::skull,
    &SkinsPlayerScript::unicorn};

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    // An unassigned part is skipped, so a model may lack some of them.
    if (object) {
        object->SetActive(on);
    }
}

}  // namespace

void SkinsPlayerScript::Awake() {
    if (engine::GameObject* store = engine::GameObject::Find("SkinsSettings")) {
        skinsSettings_ = store->GetComponent<SkinsSettingsScript>();
    }
}

void SkinsPlayerScript::Start() {
    LoadSkin();
}

void SkinsPlayerScript::LoadSkin() {
    // A scene played without the boot scene has no store: the model keeps the look it was
    // built with.
    if (skinsSettings_) {
        Refresh(skinsSettings_->skinsSelected);
    }
}

// Returns the model to normal eyes and the base material with no hat at all, not even the normal
// one. A Refresh has to follow to put a hat back, and worn keeps its old value until then.
void SkinsPlayerScript::HideOldSkins() {
    Show(normalEyes, true);
    Show(unicornEyes, false);
    Show(zombiEyes, false);
    Show(onlyEyes, false);
    if (bodyRenderer) {
        bodyRenderer->material = materialBase;
    }
    for (Part hat : kHats) {
        Show(this->*hat, false);
    }
}

void SkinsPlayerScript::Refresh(Skins tmp) {
    auto index = static_cast<size_t>(tmp);
    // Stops numbers outside the table, which can come in through the int overload. A negative one
    // becomes large when made unsigned and is caught by the same test, leaving the look and worn
    // unchanged.
    if (index >= kLooks.size()) {
        return;
    }
    // Hidden first for every skin; the base skin's row then shows it again just below.
    Show(normalHat, false);
    const Look& look = kLooks[index];
    if (look.hat) {
        Show(this->*look.hat, true);
    }
    // Replacement eyes take the place of the normal pair, so both are never left on together by
    // this step.
    if (look.eyes) {
        Show(normalEyes, false);
        Show(this->*look.eyes, true);
    }
    if (look.body && bodyRenderer) {
        bodyRenderer->material = this->*look.body;
    }
    // Recorded only once a valid row has been applied.
    worn = tmp;
}

void SkinsPlayerScript::Refresh(int tmp) {
    // No range check is needed here, as the other overload rejects unknown numbers.
    Refresh(static_cast<Skins>(tmp));
}

}  // namespace game
