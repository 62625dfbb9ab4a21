#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/view/Material.h"
#include "game/progress/SkinsSettingsScript.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

// Dresses a model in a skin: shows its hat or mask, switches its eyes and gives the body its
// material. On the character in every level and on the menu's preview.
class SkinsPlayerScript : public engine::Component {
public:
    using Skins = SkinsSettingsScript::Skins;

    // One object per hat or mask.
    engine::Ref<engine::GameObject> normalHat;
    engine::Ref<engine::GameObject> indian;
    engine::Ref<engine::GameObject> crown;
    engine::Ref<engine::GameObject> beer;
    engine::Ref<engine::GameObject> bonnet;
    engine::Ref<engine::GameObject> conquistador;
    engine::Ref<engine::GameObject> akuMask;
    engine::Ref<engine::GameObject> helmetdark;
    engine::Ref<engine::GameObject> hermes;
    engine::Ref<engine::GameObject> bernard;
    engine::Ref<engine::GameObject> inca;
    engine::Ref<engine::GameObject> indiana;
    engine::Ref<engine::GameObject> bowlcut;
    engine::Ref<engine::GameObject> jackSparrow;
    engine::Ref<engine::GameObject> lilPookle;
    engine::Ref<engine::GameObject> strawhat;
    engine::Ref<engine::GameObject> pirateHat;
    engine::Ref<engine::GameObject> skull;
    engine::Ref<engine::GameObject> unicorn;
    engine::Ref<engine::GameObject> normalEyes;
    engine::Ref<engine::GameObject> unicornEyes;
    engine::Ref<engine::GameObject> zombiEyes;
    engine::Ref<engine::GameObject> onlyEyes;
    engine::Ref<engine::MeshRenderer> bodyRenderer;
    engine::Material materialBase;
    engine::Material materialUnicorn;
    engine::Material materialDarkHelmet;
    engine::Material materialZombi;

    void Awake() override;
    void Start() override;

    // Back to the base look: normal eyes, base body, no hat or mask.
    void HideOldSkins();
    // Takes off the everyday hat and puts on the skin's look over what is worn.
    void Refresh(Skins tmp);
    // By the skin's number, for bindings and messages.
    void Refresh(int tmp);
    // Wears the store's selected skin.
    void LoadSkin();

    // The skin worn last, for the state dump; the base skin until one is put on.
    Skins worn = Skins::Render_Base_Skin;

private:
    engine::Ref<SkinsSettingsScript> skinsSettings_;
};

}  // namespace game
