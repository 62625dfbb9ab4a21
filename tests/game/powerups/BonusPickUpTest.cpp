/*
 * Checks how power-up pick-ups are taken and explained, and how the upgrade displays follow the
 * wallet. In the first group a touch by the player takes a pick-up, sets its flag in the level
 * data and, while the saved key of its kind is unset, opens the matching panel and hides the touch
 * controls until the manager closes the panel. The second group builds no level: it changes the
 * wallet and reads back what the labels and progress displays show. Scripts that depend on wired
 * fields are added to an inactive object, filled in and then switched on.
 */
#include "tests/game/powerups/PowerupsTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/powerups/LevelTextBonusScript.h"
#include "game/powerups/PanelBonusManagerScript.h"
#include "game/powerups/SliderBonusScript.h"
#include "game/progress/SavedKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::test {
namespace {

using Kind = ActivateBonusScript::bonus;

// The level with the touch controls, the jump button's image and the three explanations.
class BonusPickUp : public PowerupsWorld {
protected:
    void SetUp() override {
        controls = engine::GameObject::Create("Canvas_controller");
        jumpImage = engine::GameObject::Create("jump", controls)->AddComponent<engine::Image>();
        engine::GameObject* managerObject = engine::GameObject::Create("PanelBonusManager");
        // Kept inactive until both lists below are filled, so the manager first becomes active
        // with its panels and animators in place.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<PanelBonusManagerScript>();
        for (const char* name : {"Panel_planeur", "Panel_tnt", "Panel_nitro"}) {
            engine::GameObject* panel = engine::GameObject::Create(name, managerObject);
            auto* anim = panel->AddComponent<engine::Animator>();
            anim->SetController(engine::AnimatorController::FromJson(
                nlohmann::json::parse(
                    R"({"states": [{"name": "OpenPopBonus"}, {"name": "ClosePopBonus"}]})"),
                "popBonus", "popBonus.json", GLUBBARA_CONTENT_DIR));
            panel->SetActive(false);
            // The two lists run in parallel: entry i of each belongs to the same panel, in the
            // order glider, TNT, nitro. The tests index both by that order.
            manager->panels.emplace_back(panel);
            manager->animator.emplace_back(anim);
        }
        managerObject->SetActive(true);
        BuildLevel();
    }

    // A pick-up woken after the level, its partners found before its first frame.
    ActivateBonusScript* PickUp(Kind kind, const std::string& name = "PickUp") {
        ActivateBonusScript* pickUp = AddPickUp(name, kind);
        Frames(1);
        return pickUp;
    }
    // Index 0 is the glider's panel, 1 the TNT's and 2 the nitro's, as SetUp appended them.
    engine::GameObject* Panel(size_t i) const { return manager->panels[i].get(); }
    bool AnyPanelShown() const {
        for (const auto& panel : manager->panels) {
            if (panel->activeSelf()) {
                return true;
            }
        }
        return false;
    }

    engine::GameObject* controls = nullptr;
    engine::Image* jumpImage = nullptr;
    PanelBonusManagerScript* manager = nullptr;
};

TEST_F(BonusPickUp, TheFirstOfEachKindExplainsItselfOnlyWhenThePlayerTakesIt) {
    // The rows must keep the order of the manager's panels, because i picks the case as well as
    // the panel and the animator checked for it. All three kinds run in one world, so each pass
    // has to end with the controls back and no panel shown, which is what the next pass checks
    // first.
    const struct {
        Kind kind;
        std::string_view key;
        bool LevelDataScript::*flag;
    } cases[] = {{Kind::glider, SavedKeys::kFirstTimePlaneur.name, &LevelDataScript::planeur},
                 {Kind::grounder, SavedKeys::kFirstTimeTnt.name, &LevelDataScript::grounder},
                 {Kind::nitro, SavedKeys::kFirstTimeNitro.name, &LevelDataScript::nitro}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.key);
        ActivateBonusScript* pickUp = PickUp(c.kind);

        // A crab (or a thrown TNT) wandering in neither takes it nor uses up the explanation.
        TouchByOther(*pickUp);
        EXPECT_FALSE(pickUp->taken);
        // A default of 0 makes a key that was never written count as an explanation not yet given.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), 0);
        EXPECT_FALSE(AnyPanelShown());
        EXPECT_TRUE(controls->activeSelf());

        // The character is set walking first, so that the later check proves that taking the
        // pick-up stopped it. Without this push "walk" would be false all along.
        player->On_JoystickMove({0, 1});
        EXPECT_TRUE(anim->GetBool("walk"));
        Touch(*pickUp);
        EXPECT_TRUE(pickUp->taken);
        EXPECT_FALSE(pickUp->gameObject().activeSelf());
        EXPECT_TRUE(levelData->*c.flag);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), 1);
        EXPECT_TRUE(Panel(i)->activeSelf());
        EXPECT_FALSE(controls->activeSelf());
        // The stick went with the controls.
        EXPECT_FALSE(anim->GetBool("walk"));

        // Closing happens in two stages: the controls return and the closing state starts at once,
        // while the panel object stays active until the animation has had its time.
        manager->RemoveGameobject();
        EXPECT_TRUE(controls->activeSelf());
        EXPECT_EQ(manager->animator[i]->currentStateName(), "ClosePopBonus");
        // All four components are zero, so the jump button's image is fully transparent after the
        // closing.
        EXPECT_EQ(jumpImage->color, glm::vec4(0.0f));
        // The two waits bracket the moment of hiding: the panel is still active after 2.9 s and
        // gone by 3.1 s.
        Seconds(2.9);
        EXPECT_TRUE(Panel(i)->activeSelf()) << "the closing plays out first";
        Seconds(0.2);
        EXPECT_FALSE(AnyPanelShown());
    }
}

TEST_F(BonusPickUp, TheSecondGliderDoesNotExplainItself) {
    ActivateBonusScript* first = PickUp(Kind::glider, "First");
    Touch(*first);
    ASSERT_TRUE(Panel(0)->activeSelf());
    manager->RemoveGameobject();
    // Waits past the closing of the first panel, so that a panel found active further down could
    // only have been opened by a later touch.
    Seconds(3.1);

    ActivateBonusScript* second = PickUp(Kind::glider, "Second");
    Touch(*second);
    EXPECT_TRUE(second->taken);
    EXPECT_TRUE(levelData->planeur);
    EXPECT_FALSE(AnyPanelShown());
    EXPECT_TRUE(controls->activeSelf());
    // Nor does the first one once it is back after a death.
    first->Reset();
    // Reset brings back the object but leaves the saved key at 1, so the same pick-up can be taken
    // again without its panel.
    EXPECT_TRUE(first->gameObject().activeSelf());
    Touch(*first);
    EXPECT_TRUE(first->taken);
    EXPECT_FALSE(AnyPanelShown());
}

TEST_F(BonusPickUp, ATakenPickUpIgnoresTheNextTouch) {
    // With the key already at 1 no explanation opens, which keeps panels and hidden controls out
    // of this test.
    engine::PlayerPrefs::SetInt(SavedKeys::kFirstTimeNitro.name, 1);
    ActivateBonusScript* pickUp = PickUp(Kind::nitro);
    Touch(*pickUp);
    // The flag is cleared by hand to make a second taking visible: if the next touch were
    // accepted, it would turn true again.
    levelData->nitro = false;
    Touch(*pickUp);
    EXPECT_FALSE(levelData->nitro);
}

// The upgrade displays, on the wallet and the English table.
class BonusDisplay : public PowerupsWorld {
protected:
    void SetUp() override {
        // Set before the language script is added, since the expected strings below are the
        // English ones.
        engine::Application::SetSystemLanguage("English");
        engine::GameObject::Create("Language")->AddComponent<LanguageScript>();
        AddWallet();
    }

    engine::Text* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
};

TEST_F(BonusDisplay, TheLevelLabelFollowsTheWalletWhileShown) {
    engine::Text* text = Label("level_tnt");
    // The label is off while currBonus is chosen, because it writes its text on being shown and
    // must know by then which level to read.
    text->gameObject().SetActive(false);
    auto* label = text->gameObject().AddComponent<LevelTextBonusScript>();
    label->currBonus = LevelTextBonusScript::bonus::tnt;
    text->gameObject().SetActive(true);
    // The wallet has not been touched yet, so 5 is the TNT level of a fresh install.
    EXPECT_EQ(text->text, "LEVEL 5");
    wallet->MyLevelTNT(6);
    EXPECT_EQ(text->text, "LEVEL 6");
    // A change to another power-up's level must leave this label alone.
    wallet->MyLevelSeagull(2);
    EXPECT_EQ(text->text, "LEVEL 6");

    // A hidden label misses the change to 7 and keeps its old text; it catches up by reading the
    // wallet again when shown.
    text->gameObject().SetActive(false);
    wallet->MyLevelTNT(7);
    EXPECT_EQ(text->text, "LEVEL 6");
    text->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "LEVEL 7");
}

TEST_F(BonusDisplay, TheProgressShowsCardsOverTheNeedOrTheLastLevel) {
    const glm::vec4 normal(1, 1, 1, 1), ready(0, 1, 0, 1), top(1, 0.8f, 0, 1);
    // The value is the cards held less those spent on earlier levels. At level 3 that is 9 - 6 = 3
    // of 10, while 16 - 6 = 10 meets the need, so the ready colour and the badge appear. At level
    // 1 nothing has been spent, and at level 8 the maximum is 0 because no further upgrade exists.
    const struct {
        int level;
        int cards;
        std::string text;
        glm::vec4 colour;
        bool upgrade;
        float value;
        float max;
    } cases[] = {
        // Level 3 needs 10 cards, after 2 + 4 spent reaching it.
        {3, 9, "3/10", normal, false, 3, 10},
        {3, 16, "10/10", ready, true, 10, 10},
        {1, 1, "1/2", normal, false, 1, 2},
        // The last level shows entry 61 in capitals whatever the count (201 spent to get
        // there).
        {8, 500, "MAX. LEVEL", top, false, 299, 0},
        {8, 0, "MAX. LEVEL", top, false, -201, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at level " + std::to_string(c.level));
        // Level and cards are set before the display is switched on, so its first reading already
        // sees the case's numbers.
        wallet->MyLevelNitro(c.level);
        wallet->MyNitro(c.cards);
        engine::GameObject* object = engine::GameObject::Create("progress");
        object->SetActive(false);
        auto* display = object->AddComponent<SliderBonusScript>();
        display->currBonus = SliderBonusScript::bonus::nitro;
        // The order matters: the entries are the colours for collecting, for an upgrade within
        // reach and for the last level.
        display->color = {normal, ready, top};
        display->sliderText = Label("count");
        display->progressImg = engine::GameObject::Create("fill")->AddComponent<engine::Image>();
        display->arrowProgress = engine::GameObject::Create("arrow")->AddComponent<engine::Image>();
        display->mySlider = object->AddComponent<engine::Slider>();
        engine::GameObject* badge = engine::GameObject::Create("upgrade");
        display->upgradeAvailable = badge;
        object->SetActive(true);

        EXPECT_EQ(display->sliderText->text, c.text);
        EXPECT_EQ(display->progressImg->color, c.colour);
        EXPECT_EQ(display->arrowProgress->color, c.colour);
        EXPECT_EQ(badge->activeSelf(), c.upgrade);
        EXPECT_FLOAT_EQ(display->mySlider->maxValue(), c.max);
        // startBonus holds the remainder without a lower limit: with 0 cards at level 8 it is 0 -
        // 201 = -201.
        EXPECT_EQ(display->startBonus, static_cast<int>(c.value));
        // The display is removed, and a frame run, before the next case changes the wallet, since
        // an enabled display reacts to such changes.
        runtime.Destroy(*object);
        Frames(1);
    }
}

TEST_F(BonusDisplay, TheProgressRefreshesOnWalletChangesWhileEnabled) {
    engine::GameObject* object = engine::GameObject::Create("progress");
    object->SetActive(false);
    auto* display = object->AddComponent<SliderBonusScript>();
    display->currBonus = SliderBonusScript::bonus::fly;
    // Just the text is wired here, so the display has to work with its slider, images and badge
    // left unset.
    display->sliderText = Label("count");
    object->SetActive(true);
    // A fresh install: level 5, one card, 35 needed, and 36 already spent to get there.
    EXPECT_EQ(display->sliderText->text, "-35/35");
    // 40 cards less the 36 spent leave 4.
    wallet->MySeagull(40);
    EXPECT_EQ(display->sliderText->text, "4/35");
    // Switches off the component while its object stays active. Had it still listened, 50 cards
    // would have given 14/35.
    display->SetEnabled(false);
    wallet->MySeagull(50);
    EXPECT_EQ(display->sliderText->text, "4/35");
}

}  // namespace
}  // namespace game::test
