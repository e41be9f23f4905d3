/*
 * Pins the exact text XmlWriter produces and which input XmlDocument::Parse takes or rejects. The
 * writer test builds a document call by call and compares the whole string, the reader test walks
 * siblings from the root until it meets a null element, and the last test expects broken input to
 * give an error with a message.
 */
#include "platform/io/Xml.h"

#include <gtest/gtest.h>

#include <vector>

TEST(XmlTest, WriterLayoutIsExact) {
    XmlWriter writer;
    writer.Declaration("1.0", "utf-16");
    writer.BeginElement("Root");
    // b is declared before a, so the expected text shows that attributes keep call order and are
    // not sorted.
    writer.Attribute("xmlns:b", "urn:b");
    writer.Attribute("xmlns:a", "urn:a");
    writer.BeginElement("List");
    writer.BeginElement("Item");
    writer.TextElement("id", "-12");
    writer.TextElement("name", "A & B <c> \"d\"");
    writer.EndElement();
    writer.EndElement();
    writer.BeginElement("Empty");
    writer.EndElement();
    writer.TextElement("flag", "true");
    writer.EndElement();
    // An element without content collapses to "<Empty />", quotes inside text stay as they are,
    // and no newline follows the root's end tag.
    EXPECT_EQ(writer.ToString(),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<Root xmlns:b=\"urn:b\" xmlns:a=\"urn:a\">\n"
              "  <List>\n"
              "    <Item>\n"
              "      <id>-12</id>\n"
              "      <name>A &amp; B &lt;c&gt; \"d\"</name>\n"
              "    </Item>\n"
              "  </List>\n"
              "  <Empty />\n"
              "  <flag>true</flag>\n"
              "</Root>");
}

TEST(XmlTest, ReaderWalksElementsAndTrimsText) {
    auto parsed = XmlDocument::Parse(
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Root>\n  <!-- note -->\n  <b> 7 </b>text<a>x &amp; "
        "y</a>\n"
        "  <c />\n</Root>");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    XmlElement root = parsed->Root();
    EXPECT_EQ(root.Name(), "Root");
    std::vector<std::pair<std::string, std::string>> seen;
    for (XmlElement e = root.FirstChildElement(); !e.IsNull(); e = e.NextSiblingElement())
        seen.emplace_back(e.Name(), e.Text());
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, std::string>>{{"b", "7"}, {"a", "x & y"}, {"c", ""}}));
    // The text " 7 " inside b does not count as a child element.
    EXPECT_TRUE(root.FirstChildElement().FirstChildElement().IsNull());
}

TEST(XmlTest, ParseReportsBrokenDocuments) {
    for (const char* bad : {"", "   ", "<Root>", "<Root></Other>", "not xml", "<Root><a></Root>"}) {
        auto parsed = XmlDocument::Parse(bad);
        EXPECT_FALSE(parsed) << bad;
        if (!parsed) {
            EXPECT_FALSE(parsed.ErrorMessage().empty());
        }
    }
}
