/*
 * Tests how the language component turns the device's language into a table of strings and serves
 * entries from it. Boot sets the device language, creates the component on an inactive object,
 * applies the test's settings and then wakes it. The table lands in static members, read through
 * get_string for capitals and GetLowerString for the text as written. English and French are built
 * in, other languages come from XML assets, and an asset that can't be used leaves the English
 * table. Because the statics outlive a component, a test that boots repeatedly resets them in
 * between, except where the second component is itself the subject.
 */
#include "I18nTestSupport.h"

#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "game/i18n/StringTable.h"

#include <climits>

namespace game::test {
namespace {

using LanguageScriptTest = I18nTest;

// Copies the built-in table into the same vector type as common_language, so that a whole table
// can be compared with one EXPECT_EQ.
std::vector<std::string> EnglishTable() {
    const auto& texts = StringTable::English();
    return {texts.begin(), texts.end()};
}

TEST_F(LanguageScriptTest, FrenchDeviceReadsTheBuiltInFrenchTable) {
    Boot("French");
    EXPECT_EQ(LanguageScript::language, "French");
    EXPECT_EQ(LanguageScript::get_string(1), "MAGASIN");
    EXPECT_EQ(LanguageScript::GetLowerString(1), "Magasin");
    // Accented letters go to capitals too.
    EXPECT_EQ(LanguageScript::get_string(9), "RAMASSER TOUTES LES PIÈCES D'OR.");
    EXPECT_EQ(LanguageScript::GetLowerString(36), "sec");
    // Entry 74 lies inside the table but has no French text, so it reads as an empty string; the
    // ellipsis is kept for references outside the table.
    EXPECT_EQ(LanguageScript::GetLowerString(74), "");
    EXPECT_EQ(LanguageScript::GetLowerString(122), "Facebook gift");
    EXPECT_EQ(LanguageScript::common_language.size(), 148u);
    EXPECT_EQ(LanguageScript::interface_fr, LanguageScript::common_language);
    EXPECT_FALSE(LanguageScript::chinese);
}

TEST_F(LanguageScriptTest, BuiltInTablesKeepEveryEntryButTheReservedOnes) {
    for (int i = 0; i < StringTable::kEntries; ++i) {
        SCOPED_TRACE(i);
        // The comparison works both ways: a reserved entry that gains a text fails just as an
        // ordinary entry that loses its own does.
        const bool reserved = StringTable::IsReserved(i);
        EXPECT_EQ(StringTable::English()[i].empty(), reserved);
        // French leaves out the invitation; everything else is written.
        EXPECT_EQ(StringTable::French()[i].empty(), reserved || i == 74);
    }
    EXPECT_EQ(StringTable::English()[0], "Go!");
    EXPECT_EQ(StringTable::English()[77], "Pause");
    EXPECT_EQ(StringTable::English()[147],
              "Please rate or review Glubbara on App store to give us valuable feedback !");
}

TEST_F(LanguageScriptTest, LanguagesWithoutATableFallBackToEnglish) {
    for (const char* language :
         {"English", "Norwegian", "Finnish", "Chinese", "Polish", "Unknown", ""}) {
        SCOPED_TRACE(language);
        // Without the reset the component of the previous pass would still count as the single
        // instance, and the one booted here would remove itself instead of building a table.
        LanguageScript::ResetForTests();
        Boot(language);
        EXPECT_EQ(LanguageScript::common_language, EnglishTable());
        EXPECT_EQ(LanguageScript::get_string(0), "GO!");
        EXPECT_EQ(LanguageScript::GetLowerString(77), "Pause");
        EXPECT_FALSE(LanguageScript::chinese);
        // The fallback changes only the table: language still holds the name the device reported,
        // even an empty one.
        EXPECT_EQ(LanguageScript::language, language);
    }
}

TEST_F(LanguageScriptTest, ChineseVariantsReadTheirAssetAndSetTheFlag) {
    const struct {
        const char* language;
        const char* shop;
        const char* settings;
    } cases[] = {
        {"ChineseSimplified", "商店", "设置"},
        {"ChineseTraditional", "商店", "設定"},
    };
    // The flag and the table are checked separately, because the flag alone would also be set if
    // the asset had failed to load and English had taken its place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScript::ResetForTests();
        Boot(c.language);
        EXPECT_TRUE(LanguageScript::chinese);
        EXPECT_EQ(LanguageScript::GetLowerString(1), c.shop);
        EXPECT_EQ(LanguageScript::GetLowerString(6), c.settings);
        // Capitals leave these scripts alone, and keep the game's name as it is.
        EXPECT_EQ(LanguageScript::get_string(6), c.settings);
        EXPECT_NE(LanguageScript::get_string(99).find("GLUBBARA"), std::string::npos);
    }
}

// Every XML language, booted the way a device set to it would be.
TEST_F(LanguageScriptTest, EveryXmlLanguageLoadsItsWholeTable) {
    for (const LanguageScript::AssetSlot& slot : LanguageScript::Assets()) {
        const std::string language(slot.language);
        SCOPED_TRACE(language);
        LanguageScript::ResetForTests();
        // Lines logged by an earlier pass would otherwise fail the emptiness check for this
        // language.
        logLines.clear();
        Boot(language);
        // The streamed message is evaluated only when the check fails, and then there is at least
        // one line for front() to return.
        EXPECT_TRUE(logLines.empty()) << logLines.front();
        ASSERT_EQ(LanguageScript::common_language.size(), 148u);
        EXPECT_EQ(LanguageScript::chinese, slot.chinese);
        // A failed load would leave English behind with the right size, so an early and the last
        // entry must differ from the English text to prove that the asset was read.
        EXPECT_NE(LanguageScript::GetLowerString(6), "Settings");
        EXPECT_NE(LanguageScript::GetLowerString(147), StringTable::English()[147]);
        for (int i = 0; i < StringTable::kEntries; ++i) {
            EXPECT_EQ(LanguageScript::GetLowerString(i).empty(), StringTable::IsReserved(i))
                << "entry " << i;
        }
    }
}

TEST_F(LanguageScriptTest, EntriesOutsideTheTableReadAsEllipsis) {
    // Before any table exists, then with the default size.
    EXPECT_EQ(LanguageScript::get_string(0), "...");
    EXPECT_EQ(LanguageScript::GetLowerString(0), "...");
    Boot("English");
    // With the default size of 148 the valid references are 0 to 147, so 148 is the first one past
    // the end. The extreme values check that the range test itself copes with them.
    for (int reference : {148, 149, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(LanguageScript::get_string(reference), "...");
        EXPECT_EQ(LanguageScript::GetLowerString(reference), "...");
    }
    EXPECT_EQ(LanguageScript::GetLowerString(147),
              "Please rate or review Glubbara on App store to give us valuable feedback !");
}

TEST_F(LanguageScriptTest, SizeSetsTheLengthOfEveryTable) {
    // The size is set before the component wakes, since the table is built then. With 10 entries,
    // reference 9 is the last one that reads a text and 10 already gives the ellipsis.
    Boot("English", [](LanguageScript& s) { s.size = 10; });
    EXPECT_EQ(LanguageScript::common_language.size(), 10u);
    EXPECT_EQ(LanguageScript::GetLowerString(9), "Collect all the gold coins.");
    EXPECT_EQ(LanguageScript::get_string(10), "...");
}

TEST_F(LanguageScriptTest, SecondComponentRemovesItselfAndLeavesTheTable) {
    LanguageScript* first = Boot("French");
    // The object's address is kept so that the later lookups prove it is this very object that
    // survives, not another one of the same name.
    engine::GameObject* firstObject = &first->gameObject();
    runtime.Step(0.02);
    const std::vector<std::string> table = LanguageScript::common_language;

    // The boot scene loads again on a device that now says German.
    runtime.UnloadSceneObjects();
    // The first object outlives the unloading of its scene, which is why a second load of the boot
    // scene meets a component that is already in charge.
    ASSERT_EQ(engine::GameObject::Find("LanguageManager"), firstObject);
    LanguageScript* second = Boot("German", {}, "LanguageManager (again)");
    // Fetched before the next step, because the second object is only marked for destruction while
    // it wakes and is gone once the runtime has stepped.
    engine::GameObject* secondObject = &second->gameObject();
    EXPECT_TRUE(secondObject->markedForDestroy());
    runtime.Step(0.02);

    EXPECT_EQ(engine::GameObject::Find("LanguageManager (again)"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("LanguageManager"), firstObject);
    EXPECT_EQ(LanguageScript::language, "French");
    // The whole table is compared with the copy taken earlier, so a second component that rebuilt
    // even part of it in German would be noticed.
    EXPECT_EQ(LanguageScript::common_language, table);
    EXPECT_EQ(LanguageScript::get_string(1), "MAGASIN");
}

TEST_F(LanguageScriptTest, UnusableAssetFallsBackToEnglishWithALogLine) {
    engine::Application::SetContentPath(Scratch().string());
    // One entry short of the default size: entries 0 to 146 exist and 147 is missing. A table that
    // is nearly complete is rejected as a whole rather than filled up from English.
    WriteFile(Scratch() / "short.xml", Asset(147, "kurz"));
    // The string element is never closed, so the parser stops at the mismatched end tag.
    WriteFile(Scratch() / "broken.xml", "<resources><string>oops</resources>");
    const struct {
        const char* asset;
        const char* logged;
    } cases[] = {
        {"short.xml", "147 string entries, 148 needed"},
        {"broken.xml", "XML error"},
        {"missing.xml", "cannot open"},
        {"", "no asset set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        LanguageScript::ResetForTests();
        logLines.clear();
        Boot("German", [&](LanguageScript& s) { s.de_xml = c.asset; });
        EXPECT_EQ(LanguageScript::common_language, EnglishTable());
        EXPECT_TRUE(Logged(c.logged));
        // The log line has to name the language as well as the cause, or a reader couldn't tell
        // which asset to look at.
        EXPECT_TRUE(Logged("German"));
    }
}

// The flag is decided by the device's language and not by a successful load, so it stays set while
// the table itself falls back to the English "Shop".
TEST_F(LanguageScriptTest, ChineseFlagFollowsTheDeviceEvenWhenItsAssetIsMissing) {
    Boot("ChineseSimplified", [](LanguageScript& s) { s.chS_xml = "i18n/none.xml"; });
    EXPECT_TRUE(LanguageScript::chinese);
    EXPECT_EQ(LanguageScript::GetLowerString(1), "Shop");
}

TEST_F(LanguageScriptTest, AssetEntriesBeyondTheSizeAreIgnored) {
    engine::Application::SetContentPath(Scratch().string());
    // Entries 0 to 149 are written, and the last two have no slot in a table of 148.
    WriteFile(Scratch() / "long.xml", Asset(150, "lang"));
    Boot("Swedish", [](LanguageScript& s) { s.sv_xml = "long.xml"; });
    ASSERT_EQ(LanguageScript::common_language.size(), 148u);
    EXPECT_EQ(LanguageScript::GetLowerString(147), "lang 147");
    EXPECT_EQ(LanguageScript::get_string(0), "LANG 0");

    // A smaller table needs only that many entries.
    LanguageScript::ResetForTests();
    // Three entries would be far too few for the default size, but they fill a table of 3 exactly,
    // so no fallback takes place.
    WriteFile(Scratch() / "three.xml", Asset(3, "drei"));
    Boot("Dutch", [](LanguageScript& s) {
        s.nl_xml = "three.xml";
        s.size = 3;
    });
    EXPECT_EQ(LanguageScript::GetLowerString(2), "drei 2");
    EXPECT_EQ(LanguageScript::GetLowerString(3), "...");
}

// The text as written is the same whatever the culture; only get_string applies it. Turkish turns
// the i of "Seviye" into İ, and German writes ß as SS.
TEST_F(LanguageScriptTest, CapitalsFollowTheDeviceCulture) {
    Boot("Turkish");
    EXPECT_EQ(LanguageScript::GetLowerString(7), "Seviye");
    EXPECT_EQ(LanguageScript::get_string(7), "SEVİYE");
    EXPECT_EQ(LanguageScript::get_string(102), "İKİ KEZ ZIPLAYABİLİRSİN.");

    LanguageScript::ResetForTests();
    Boot("German");
    EXPECT_EQ(LanguageScript::GetLowerString(123), "Schließ dich deinen Freunden an!");
    EXPECT_EQ(LanguageScript::get_string(123), "SCHLIESS DICH DEINEN FREUNDEN AN!");
}

// The first read gives get_string the chance to remember its capitals for entry 0. The second read
// must still follow the new text, so remembered capitals may not outlive the entry they were made
// from.
TEST_F(LanguageScriptTest, CapitalsFollowAnEntryChangedAfterTheTableWasBuilt) {
    Boot("Turkish");
    ASSERT_EQ(LanguageScript::get_string(0), "BAŞLA!");
    LanguageScript::common_language[0] = "istanbul";
    EXPECT_EQ(LanguageScript::get_string(0), "İSTANBUL");
}

// Looks the builder up by its name in the type information, as a caller without the C++ type
// would. Calling it replaces the French table of the running component, so entry 1 changes from
// MAGASIN to SHOP.
TEST_F(LanguageScriptTest, TableBuildersCanBeCalledByName) {
    LanguageScript* script = Boot("French");
    ASSERT_NE(script->typeInfo(), nullptr);
    const engine::OperationInfo* english = script->typeInfo()->FindOperation("Define_english");
    ASSERT_NE(english, nullptr);
    english->call(*script, {});
    EXPECT_EQ(LanguageScript::get_string(1), "SHOP");
    EXPECT_EQ(LanguageScript::interface_en, EnglishTable());
}

TEST_F(LanguageScriptTest, SceneFieldsNameTheAssets) {
    engine::Application::SetContentPath(Scratch().string());
    // The asset path in the scene's field is relative to the content path, so the file goes to
    // texts/de.xml under the scratch folder. Its texts appear in no shipped table, which makes
    // "Szene 5" proof that the field was used.
    WriteFile(Scratch() / "texts" / "de.xml", Asset(148, "Szene"));
    WriteFile(Scratch() / "scenes" / "boot.json", R"({
        "name": "boot",
        "objects": [{
            "name": "LanguageManager",
            "components": [{"type": "LanguageScript",
                            "fields": {"de_xml": "texts/de.xml", "size": 148}}]
        }]
    })");
    // Set before the scene is adopted, because the component reads the device language when it
    // wakes.
    engine::Application::SetSystemLanguage("German");
    runtime.Adopt(engine::SceneLoader(Scratch().string()).LoadScene("boot"));
    EXPECT_EQ(LanguageScript::GetLowerString(5), "Szene 5");
    EXPECT_TRUE(LanguageScript::exist);
}

}  // namespace
}  // namespace game::test
