/*
 * Checks that capitals follow the rules of a named language rather than one fixed mapping, and
 * that language names map to locale identifiers, an unknown name giving an empty one.
 */
#include "game/i18n/CultureCase.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using CultureCaseTest = test::GameTestFixture;

TEST_F(CultureCaseTest, UpperCasesByTheCultureOfTheLanguage) {
    // The first two rows share one input: Turkish turns i into İ and ı into I, while English turns
    // both into I. The German row grows by a letter, so the result can't be assumed to match its
    // input's length.
    const struct {
        const char* language;
        const char* text;
        const char* upper;
    } cases[] = {
        {"Turkish", "istanbul ılık", "İSTANBUL ILIK"},
        {"English", "istanbul ılık", "ISTANBUL ILIK"},
        {"German", "Straße", "STRASSE"},
        {"French", "pièces d'or à gagner", "PIÈCES D'OR À GAGNER"},
        {"Greek", "Καλημέρα", "ΚΑΛΗΜΕΡΑ"},
        {"Russian", "Всё готово", "ВСЁ ГОТОВО"},
        {"ChineseSimplified", "商店 abc", "商店 ABC"},
        {"Unknown", "istanbul", "ISTANBUL"},
        {"", "", ""},
        {"English", "ALREADY 123 !", "ALREADY 123 !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        EXPECT_EQ(CultureCase::ToUpper(c.text, c.language), c.upper);
    }
}

TEST_F(CultureCaseTest, MapsLanguageNamesToLocales) {
    EXPECT_EQ(CultureCase::LocaleFor("Turkish"), "tr");
    EXPECT_EQ(CultureCase::LocaleFor("ChineseTraditional"), "zh_Hant");
    EXPECT_EQ(CultureCase::LocaleFor("Norwegian"), "nb");
    EXPECT_EQ(CultureCase::LocaleFor("Klingon"), "");
}

}  // namespace
}  // namespace game
