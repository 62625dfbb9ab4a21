/*
 * Checks how XML text becomes a list of strings and what comes back when it cannot be read. Parse
 * takes the text and ReadFile a path, each with a limit on the entries kept, and both give a
 * Result: ok() and error tell whether reading worked, entries holds the kept texts and found the
 * number of string elements met. The tests go from well-formed input through the entry limit and
 * unreadable input to the nesting limit, for which Nested builds the documents.
 */
#include "game/i18n/XmlStringTable.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using XmlStringTableTest = test::GameTestFixture;

using Entries = std::vector<std::string>;

TEST_F(XmlStringTableTest, ReadsStringElementsAsTranslatorsWriteThem) {
    const struct {
        const char* what;
        const char* xml;
        Entries expected;
    } cases[] = {
        {"document order, at any depth",
         "<r><group><string>one</string></group><string>two</string>"
         "<a><b><string>three</string></b></a></r>",
         {"one", "two", "three"}},
        {"only elements named exactly string",
         "<r><str>x</str><String>y</String><strings>z</strings><string>kept</string></r>",
         {"kept"}},
        {"attributes and root name are not read",
         "<anything lang=\"de\"><string id=\"7\" text=\"no\">yes</string></anything>",
         {"yes"}},
        {"inner text of descendants, in order",
         "<r><string>a<b>b<i>c</i></b>d</string></r>",
         {"abcd"}},
        {"entities and character references decoded",
         "<r><string>Tom &amp; Jerry &lt;3 &quot;&apos; &#233;&#x4E2D;</string></r>",
         {"Tom & Jerry <3 \"' é中"}},
        {"CDATA is text", "<r><string><![CDATA[<b>&amp;</b>]]></string></r>", {"<b>&amp;</b>"}},
        {"spaces kept, comments dropped",
         "<r><string> a </string><string>  </string><string>x<!-- note -->y</string></r>",
         {" a ", "  ", "xy"}},
        {"empty elements are empty entries", "<r><string/><string></string></r>", {"", ""}},
        {"a root named string counts", "<string>solo</string>", {"solo"}},
        {"UTF-8 text as is", "<r><string>Größe ıi 商店 שלום</string></r>", {"Größe ıi 商店 שלום"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XmlStringTable::Result result = XmlStringTable::Parse(c.xml, 148);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.entries, c.expected);
        // Each case has far fewer strings than the limit of 148, so found and the number of
        // entries agree here; they part only once the limit is passed.
        EXPECT_EQ(result.found, c.expected.size());
    }
}

TEST_F(XmlStringTableTest, KeepsAtMostTheLimitButCountsEveryElement) {
    // Three elements against a limit of 2: the first two are kept in document order and the third
    // is only counted, so found 3 beside two entries shows that text was left out.
    const XmlStringTable::Result result =
        XmlStringTable::Parse("<r><string>0</string><string>1</string><string>2</string></r>", 2);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.entries, (Entries{"0", "1"}));
    EXPECT_EQ(result.found, 3u);
}

TEST_F(XmlStringTableTest, ReportsWhatCannotBeRead) {
    for (const char* xml : {"", "<r><string>open</r>", "not xml at all"}) {
        SCOPED_TRACE(xml);
        const XmlStringTable::Result result = XmlStringTable::Parse(xml, 148);
        EXPECT_FALSE(result.ok());
        // The second input has already opened a string element when its tags mismatch; even then
        // no partial entry may come back.
        EXPECT_TRUE(result.entries.empty());
    }
    const XmlStringTable::Result missing = XmlStringTable::ReadFile("/nonexistent/ar.xml", 148);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("/nonexistent/ar.xml"), std::string::npos);
    const XmlStringTable::Result folder = XmlStringTable::ReadFile("/", 148);
    EXPECT_NE(folder.error.find("is a directory"), std::string::npos) << folder.error;
}

// `depth` elements, one in another, the innermost a string.
std::string Nested(int depth) {
    std::string xml;
    // Starts at 1 because the string element is itself one level: Nested(3) wraps it in two
    // elements, Nested(1) in none.
    for (int i = 1; i < depth; ++i) {
        xml += "<a>";
    }
    xml += "<string>deep<b/></string>";
    for (int i = 1; i < depth; ++i) {
        xml += "</a>";
    }
    return xml;
}

TEST_F(XmlStringTableTest, RefusesElementsNestedBeyondTheLimit) {
    // Nested(n) puts the string at depth n and its empty child at n + 1.
    const XmlStringTable::Result within =
        XmlStringTable::Parse(Nested(XmlStringTable::kMaxDepth - 1), 148);
    ASSERT_TRUE(within.ok()) << within.error;
    EXPECT_EQ(within.entries, (Entries{"deep"}));
    // At kMaxDepth only the empty child lies one level too deep, while 200000 levels could exhaust
    // the stack of a reader that recursed per element.
    for (int depth : {XmlStringTable::kMaxDepth, 200000}) {
        SCOPED_TRACE(depth);
        const XmlStringTable::Result deep = XmlStringTable::Parse(Nested(depth), 148);
        EXPECT_NE(deep.error.find("nested deeper than 64"), std::string::npos) << deep.error;
        EXPECT_TRUE(deep.entries.empty());
    }
}

}  // namespace
}  // namespace game
