/*
 * Tests the two components that localize a label: one fills the text from a table entry, the other
 * turns whatever the label shows into capitals. Label builds the object inactive with the parts
 * asked for and then wakes it, while Boot supplies the language table. The reference acts as the
 * label wakes and again covers a table that arrives later, by the first frame; the capitals are
 * applied at the first frame, so they come last in either component order.
 */
#include "I18nTestSupport.h"

#include "engine/data/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/i18n/ForceUppercaseScript.h"
#include "game/i18n/LanguageReferenceScript.h"

namespace game::test {
namespace {

class LocalizedLabelTest : public I18nTest {
protected:
    // Bit flags, combined with |. kUppercase and kUppercaseFirst add the same component, but after
    // or before the reference component, so that a test can choose the order in which the two are
    // attached.
    enum Parts { kReference = 1, kUppercase = 2, kUppercaseFirst = 4 };

    // A label object with its text component and the localization parts asked for.
    engine::Text* Label(int parts, int reference = 0, bool lower = false,
                        const std::string& initial = "placeholder") {
        engine::GameObject* object = engine::GameObject::Create("Label");
        // Kept inactive until the fields are set; otherwise the reference component would wake
        // with its default reference and fill the label from the wrong entry.
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        text->text = initial;
        if (parts & kUppercaseFirst) {
            object->AddComponent<ForceUppercaseScript>();
        }
        if (parts & kReference) {
            auto* script = object->AddComponent<LanguageReferenceScript>();
            script->reference = reference;
            script->lower = lower;
        }
        if (parts & kUppercase) {
            object->AddComponent<ForceUppercaseScript>();
        }
        object->SetActive(true);
        return text;
    }
};

TEST_F(LocalizedLabelTest, ReferenceFillsTheLabelAtCreation) {
    const struct {
        const char* language;
        int reference;
        bool lower;
        const char* shown;
    } cases[] = {
        {"English", 77, false, "PAUSE"},
        {"English", 77, true, "Pause"},
        {"German", 123, false, "SCHLIESS DICH DEINEN FREUNDEN AN!"},
        {"German", 123, true, "Schließ dich deinen Freunden an!"},
        {"Turkish", 7, false, "SEVİYE"},
        {"French", 1, true, "Magasin"},
        {"English", 148, false, "..."},
        {"English", 148, true, "..."},
        {"English", -1, false, "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.reference) +
                     (c.lower ? " as written" : " in capitals"));
        LanguageScript::ResetForTests();
        Boot(c.language);
        engine::Text* text = Label(kReference, c.reference, c.lower);
        EXPECT_EQ(text->text, c.shown);
        // The first frame must not alter a label that was already filled when it woke.
        runtime.Step(0.02);
        EXPECT_EQ(text->text, c.shown);
    }
}

TEST_F(LocalizedLabelTest, BothComponentsShowCapitalsInBothModes) {
    Boot("English");
    // The two values are 1 | 2 = 3, with the uppercase component attached last, and 1 | 4 = 5,
    // with it attached first. The result must not depend on this order.
    for (int order : {kReference | kUppercase, kReference | kUppercaseFirst}) {
        for (bool lower : {false, true}) {
            SCOPED_TRACE(std::to_string(order) + (lower ? " as written" : " in capitals"));
            engine::Text* text = Label(order, 77, lower);
            runtime.Step(0.02);
            EXPECT_EQ(text->text, "PAUSE");
        }
    }
}

TEST_F(LocalizedLabelTest, UppercaseWorksOnWhateverTheLabelShowsBeforeTheFirstFrame) {
    Boot("Turkish");
    engine::Text* text = Label(kUppercase, 0, false, "istanbul ılık");
    // Still unchanged after waking: the capitals wait for the first frame, which leaves other
    // components time to set the text.
    EXPECT_EQ(text->text, "istanbul ılık");
    runtime.Step(0.02);
    EXPECT_EQ(text->text, "İSTANBUL ILIK");
    // Once only: a later text stays as set.
    text->text = "later";
    runtime.Step(0.02);
    EXPECT_EQ(text->text, "later");
}

TEST_F(LocalizedLabelTest, LabelWokenBeforeTheLanguageComponentIsFilledByItsFirstFrame) {
    // Created while no table exists yet, so the label can't get its text on waking and has to be
    // filled by the first step.
    engine::Text* text = Label(kReference, 77, true);
    Boot("French");
    runtime.Step(0.02);
    EXPECT_EQ(text->text, "Pause");
    EXPECT_EQ(LanguageScript::GetLowerString(1), "Magasin");
}

// The boot scene as content writes it, captions listed before the language component.
TEST_F(LocalizedLabelTest, SceneCaptionsFillFromTheirFields) {
    WriteFile(Scratch() / "scenes" / "boot.json", R"({
        "name": "boot",
        "objects": [
            {"name": "Shop", "components": [
                {"type": "Text", "fields": {"text": "Shop"}},
                {"type": "LanguageReferenceScript", "fields": {"reference": 1, "lower": true}}]},
            {"name": "ShopTitle", "components": [
                {"type": "Text", "fields": {"text": "Shop"}},
                {"type": "LanguageReferenceScript", "fields": {"reference": 1, "lower": true}},
                {"type": "ForceUppercaseScript"}]},
            {"name": "LanguageManager", "components": [{"type": "LanguageScript"}]}
        ]
    })");
    // French is built in, so the scratch folder needs the scene file but no string asset.
    engine::Application::SetSystemLanguage("French");
    runtime.Adopt(engine::SceneLoader(Scratch().string()).LoadScene("boot"));
    runtime.Step(0.02);
    // Both captions ask for entry 1 as written; only the uppercase component on ShopTitle makes
    // the second one differ.
    EXPECT_EQ(engine::GameObject::Find("Shop")->GetComponent<engine::Text>()->text, "Magasin");
    EXPECT_EQ(engine::GameObject::Find("ShopTitle")->GetComponent<engine::Text>()->text, "MAGASIN");
}

}  // namespace
}  // namespace game::test
