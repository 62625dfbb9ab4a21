/*
 * Tests the command-line side of the string tables: printing one entry in a chosen language, and
 * checking a content folder's language assets. Both write to a stream passed in, so the tests
 * capture the output as a string and compare it. The check runs once on the shipped assets, which
 * must pass, and then on copies in the scratch folder that are damaged on purpose, where the
 * report must name the file, the entry and the kind of problem.
 */
#include "I18nTestSupport.h"

#include "game/i18n/TextTool.h"

#include <sstream>

namespace game::test {
namespace {

using TextToolTest = I18nTest;

// Passing std::nullopt for the language makes the tool use the device's language.
std::string Printed(int entry, const std::optional<std::string>& language) {
    std::ostringstream out;
    TextTool::Print(entry, language, out);
    return out.str();
}

TEST_F(TextToolTest, PrintsAnEntryInCapitalsThenAsWritten) {
    EXPECT_EQ(Printed(1, "French"), "MAGASIN\nMagasin\n");
    EXPECT_EQ(Printed(123, "German"),
              "SCHLIESS DICH DEINEN FREUNDEN AN!\n"
              "Schließ dich deinen Freunden an!\n");
    EXPECT_EQ(Printed(148, "Japanese"), "...\n...\n");
    EXPECT_EQ(Printed(-1, "Japanese"), "...\n...\n");
    // Norwegian has no table of its own, so the device's language leads to the English text here.
    engine::Application::SetSystemLanguage("Norwegian");
    EXPECT_EQ(Printed(77, std::nullopt), "PAUSE\nPause\n");
    // The tool never claims the single-instance flag of the game's own component.
    EXPECT_FALSE(LanguageScript::exist);
}

TEST_F(TextToolTest, ShippedAssetsPassTheCheck) {
    std::ostringstream out;
    // The result is 0 when nothing is wrong and 1 when there are problems, however many; the
    // report carries the count.
    EXPECT_EQ(TextTool::Check(GLUBBARA_CONTENT_DIR, out), 0) << out.str();
    EXPECT_EQ(out.str(), "all 17 language assets complete\n");
}

// The shipped assets, each broken in one way a translator might.
TEST_F(TextToolTest, CheckNamesWhatIsMissing) {
    // Works on a copy, so the edits below never touch the shipped assets.
    const std::filesystem::path content = Scratch() / "content";
    std::filesystem::create_directories(content / "i18n");
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(GLUBBARA_CONTENT_DIR) / "i18n")) {
        std::filesystem::copy_file(entry.path(), content / "i18n" / entry.path().filename());
    }
    auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(content / "i18n" / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        // Guards against an edit that silently does nothing once a shipped text changes. ASSERT_NE
        // returns from the lambda only, so the test itself goes on to the report.
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        WriteFile(content / "i18n" / file, text);
    };
    std::filesystem::remove(content / "i18n" / "Arabic.xml");
    // Danish loses its last two entries.
    edit("Danish.xml", "<string id=\"146\"></string>", "");
    // With entries 146 and 147 gone, 146 of 148 remain. The two edits count as one problem, which
    // is why the total below is 6 and not 7.
    edit("Danish.xml",
         "<string id=\"147\">Bedøm eller anmeld Glubbara i App Store, og giv os værdifuld "
         "feedback!</string>",
         "");
    edit("German.xml", "<string id=\"5\">Herausforderung</string>", "<string id=\"5\"></string>");
    edit("Italian.xml", "<string id=\"121\"></string>", "<string id=\"121\">Regalo</string>");
    edit("Spanish.xml", "Bienvenido a Glubbara", "Bienvenido");
    // The extra opening tag is never closed, so the file is no longer well-formed XML.
    edit("Korean.xml", "<resources>", "<resources><string>");

    std::ostringstream out;
    EXPECT_EQ(TextTool::Check(content.string(), out), 1);
    const std::string report = out.str();
    for (const char* expected : {
             "i18n/Arabic.xml: cannot open",
             "i18n/Danish.xml: 146 entries, 148 needed; missing entries 146 to 147",
             "i18n/German.xml: entry 5 is empty (English: \"Challenge\")",
             "i18n/Italian.xml: entry 121 is reserved but holds \"Regalo\"",
             "i18n/Spanish.xml: entry 99 lost the name Glubbara",
             "i18n/Korean.xml: XML error",
             "6 problems in 6 of 17 language assets",
         }) {
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
    // Sound entries and files must stay out of the report. German entry 4 sits right beside the
    // emptied entry 5, so an index that is off by one would show up here.
    for (const char* sound : {"German.xml: entry 4", "Hindi.xml", "Turkish.xml", "French"}) {
        EXPECT_EQ(report.find(sound), std::string::npos) << sound << "\n" << report;
    }
}

TEST_F(TextToolTest, CheckFlagsTextThatIsNotUtf8) {
    const std::filesystem::path content = Scratch() / "content";
    std::filesystem::create_directories(content);
    std::filesystem::copy(std::filesystem::path(GLUBBARA_CONTENT_DIR) / "i18n", content / "i18n",
                          std::filesystem::copy_options::recursive);
    std::string latin1 = Asset(148, "x");
    // The "<" in the search keeps "x 3" from matching "x 30", and replacing 3 characters leaves it
    // in place. The two bytes are ö and ß in Latin-1 and form no valid UTF-8 sequence. The literal
    // is split because the "e" would otherwise be read as another hex digit of the escape.
    latin1.replace(latin1.find("x 3<"), 3,
                   "Gr\xF6\xDF"
                   "e");
    // Reserved slots of the fixture asset are filled; empty them so only the bytes are wrong.
    for (int reserved : {2, 121, 146}) {
        const std::string text = "x " + std::to_string(reserved) + "<";
        // One character less than the match is removed, so the "<" of the closing tag stays and
        // the element is left empty.
        latin1.replace(latin1.find(text), text.size() - 1, "");
    }
    WriteFile(content / "i18n" / "Swedish.xml", latin1);
    std::ostringstream out;
    EXPECT_EQ(TextTool::Check(content.string(), out), 1);
    EXPECT_NE(out.str().find("i18n/Swedish.xml: entry 3 is not valid UTF-8"), std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace game::test
