/*
 * Tests the element query that collects matching descendants of an element, and the wildcard
 * matcher it uses for quoted operands. The fixture loads one small document. Names runs a query on
 * its root and flattens the result into a space-separated list of element names, each followed by
 * its n attribute, so that each expectation is a single string. A query is a run of
 * space-separated triples of field, operator and operand.
 */
#include "xml/query.h"

#include <gtest/gtest.h>

#include "xml_test_util.h"

namespace norvane {
namespace {

class Query : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under root, tracks holds t:Morning, c:folder (holding t:evening RUN, whose child is p, and
    // t:x) and w:home, whose texts are first before i and second after it.
    doc = std::make_unique<XMLDocument>(
        dir.Write("q.xml",
                  "<?xml?><root><tracks>"
                  "<t n=\"Morning\" c=\"5\"/>"
                  "<c n=\"folder\"><t n=\"evening RUN\" c=\"12\"><p/></t><t n=\"x\" c=\"0\"/></c>"
                  "<w n=\"home\" c=\"abc\">first<i/>second</w>"
                  "</tracks></root>"));
  }
  // Names (with the n attribute) of the query result on the root.
  std::string Names(std::string_view query, int depth = -1) {
    std::vector<XMLElement*> out;
    size_t count = doc->GetRoot()->GetAllDescendants(query, out, depth);
    // The returned count must agree with what was appended to out.
    EXPECT_EQ(count, out.size());
    std::string names;
    for (XMLElement* e : out) {
      names += (names.empty() ? "" : " ") + e->GetName();
      if (XMLAttribute* n = e->FindAttribute("n")) names += ":" + n->GetValue();
    }
    return names;
  }
  xmltest::TempDir dir;
  std::unique_ptr<XMLDocument> doc;
};

TEST_F(Query, CollectsInPostOrderDownToTheDepth) {
  // The order is post-order: each element follows all of its descendants, so tracks comes last.
  EXPECT_EQ(Names(""), "t:Morning p t:evening RUN t:x c:folder i w:home tracks");
  // A query without a space filters nothing, the same as an empty one.
  EXPECT_EQ(Names("nospace"), Names(""));
  // Depth counts levels below the root. Depth 1 reaches only tracks, and depth 2 adds tracks'
  // three children but not p, t:evening RUN or t:x.
  EXPECT_EQ(Names("", 1), "tracks");
  EXPECT_EQ(Names("", 2), "t:Morning c:folder w:home tracks");
  EXPECT_EQ(doc->GetRoot()->CountDescendants(), 8u);
  EXPECT_EQ(doc->GetRoot()->CountDescendants(2), 4u);
  EXPECT_EQ(doc->GetRoot()->CountDescendants(0), 0u);
}

TEST_F(Query, NamesPathsContentsAndAttributesWithWildcards) {
  // Fields: ? is the element name; ! is the element's path of names below the root, joined by
  // backslashes; ~N is its N-th text; any other field is an attribute name. A quoted operand is a
  // wildcard pattern, and a missing attribute or text compares as empty.
  struct Case {
    const char* query;
    const char* names;
  } cases[] = {
      {"? == \"t\"", "t:Morning t:evening RUN t:x"},
      {"? != \"t\"", "p c:folder i w:home tracks"},
      {"n == \"*run\"", "t:evening RUN"},  // letters without regard to case
      {"n == \"?o*\"", "t:Morning c:folder w:home"},
      {"n == \"*\"", "t:Morning p t:evening RUN t:x c:folder i w:home tracks"},  // even a missing one
      {"? == \"*\"", "t:Morning p t:evening RUN t:x c:folder i w:home tracks"},
      {"! == \"tracks\\c\\t\"", "t:evening RUN t:x"},
      {"! == \"tracks\"", "tracks"},
      {"~0 == \"first\"", "w:home"},
      {"~1 == \"sec*\"", "w:home"},
      {"~5 == \"\"", "t:Morning p t:evening RUN t:x c:folder i w:home tracks"},  // missing content: empty
      {"? == \"t\" n != \"x\"", "t:Morning t:evening RUN"},                      // every triple must pass
      {"? =~ \"t\"", "t:Morning p t:evening RUN t:x c:folder i w:home tracks"},  // unknown operator passes
      {"n == \"with space\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.query), c.names) << c.query;
}

TEST_F(Query, UnquotedOperandsCompareAsIntegers) {
  // An unquoted operand is compared as an integer with the attribute read as one. An attribute
  // that is missing or is not a number (abc) fails every operator, even the unknown ~.
  struct Case {
    const char* query;
    const char* names;
  } cases[] = {
      {"c >= 5", "t:Morning t:evening RUN"},
      {"c > 5", "t:evening RUN"},
      {"c < 5", "t:x"},  // "0" is a number; "abc" and a missing attribute are not
      {"c <= 12", "t:Morning t:evening RUN t:x"},
      {"c == 12", "t:evening RUN"},
      {"c != 12", "t:Morning t:x"},
      {"c == abc", ""},  // an operand that is not a number fails every test
      {"c ~ 1", "t:Morning t:evening RUN t:x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.query), c.names) << c.query;
}

TEST_F(Query, MalformedQueriesEnd) {
  // These cover missing operators and operands, queries of only spaces, and unbalanced quotes.
  for (const char* q : {" ", "? ", "? ==", "? == \"t", "a b c d", "   ", "\" \" \""}) {
    std::vector<XMLElement*> out;
    doc->GetRoot()->GetAllDescendants(q, out);  // must end; no result is required
  }
  EXPECT_EQ(Names("? == \"t"), "t:Morning t:evening RUN t:x");  // an unclosed quote runs to the end
}

// Post-order keeps document order between elements where neither contains the other.
TEST(QueryOrder, ElementsNamedTAreFoundInDocumentOrder) {
  xmltest::TempDir dir;
  XMLDocument doc(dir.Write("t.xml", "<?xml?><tracks><t n=\"1\"/><c><t n=\"2\"/></c></tracks>"));
  std::vector<XMLElement*> out;
  ASSERT_EQ(doc.GetRoot()->GetAllDescendants("? == \"t\"", out), 2u);
  EXPECT_EQ(out[0]->FindAttribute("n")->GetValue(), "1");
  EXPECT_EQ(out[1]->FindAttribute("n")->GetValue(), "2");
}

// Matching ignores case. * takes any run of characters, even none, and ? takes exactly one, so it
// cannot match an empty text.
TEST(WildcardMatch, Patterns) {
  EXPECT_TRUE(WildcardMatch("Placemark", "placemark"));
  EXPECT_TRUE(WildcardMatch("", "*"));
  EXPECT_TRUE(WildcardMatch("abc", "a*c"));
  EXPECT_TRUE(WildcardMatch("abcbc", "*bc"));
  EXPECT_TRUE(WildcardMatch("abc", "a?c"));
  EXPECT_FALSE(WildcardMatch("ac", "a?c"));
  EXPECT_FALSE(WildcardMatch("abcd", "a*c"));
  EXPECT_TRUE(WildcardMatch("a*c", "a*c"));
  EXPECT_FALSE(WildcardMatch("", "?"));
}

}  // namespace
}  // namespace norvane
