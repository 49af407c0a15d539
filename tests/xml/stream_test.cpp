// A file is parsed as it is read, a window at a time (DocumentStream). Whatever the window, the
// document must come out exactly as the parse of the whole text gives it: items and texts cut at
// every place by a window end, items longer than the window, and the cases where the text is
// read whole after all (no declaration near the start, UTF-16, a code page to convert).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "xml/parser.h"
#include "xml/read_text.h"
#include "xml/writer.h"
#include "xml_test_util.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using xmltest::TempDir;

// Everything a load gives that a caller can see, but the tree itself (see TreeDifference).
std::string Outline(const XMLDocument& doc) {
  std::string out = "status " + std::to_string(static_cast<int>(doc.GetStatus())) + " kind " +
                    std::to_string(static_cast<int>(doc.GetTextKind())) + "\n" + doc.GetHeader().declaration + "\n";
  for (const auto& c : doc.GetHeader().comments)
    out += "comment " + std::to_string(c->GetPosition()) + " " + std::string(c->GetText()) + "\n";
  if (doc.GetRoot()) out += DocumentText(doc);
  return out;
}

// The document as the parse of the whole text gives it (the loader's way before files were read
// in pieces, and its way still for a text it reads whole).
std::unique_ptr<XMLDocument> WholeParse(const std::string& path) {
  auto doc = std::make_unique<XMLDocument>();
  doc->Clear();
  std::optional<std::string> text = ReadDocumentText(path);
  if (text) ParseDocumentText(*doc, *text);
  return doc;
}

// The document read through a window of the size, as XMLDocument::Load reads it.
std::unique_ptr<XMLDocument> StreamParse(const std::string& path, size_t window, bool& inPieces) {
  auto doc = std::make_unique<XMLDocument>();
  doc->Clear();
  DocumentStream stream(window);
  std::string why;
  EXPECT_EQ(stream.Open(path, why), DocumentFile::Outcome::kRead) << why;
  EXPECT_TRUE(ParseDocumentFile(*doc, stream, why)) << why;
  inPieces = stream.InPieces();
  EXPECT_TRUE(stream.Problem().empty());
  return doc;
}

// Compares the parse of the file through each window with the whole parse; gives whether the
// text was parsed in pieces.
bool ExpectSameThroughWindows(const std::string& path, const std::vector<size_t>& windows) {
  const auto whole = WholeParse(path);
  bool inPieces = false;
  for (size_t window : windows) {
    const auto streamed = StreamParse(path, window, inPieces);
    EXPECT_EQ(Outline(*streamed), Outline(*whole)) << path << ", window " << window;
    EXPECT_EQ(xmltest::TreeDifference(streamed->GetRoot(), whole->GetRoot()), "") << path << ", window " << window;
  }
  // and through the loader itself
  XMLDocument loaded(path);
  EXPECT_EQ(Outline(loaded), Outline(*whole)) << path;
  EXPECT_EQ(xmltest::TreeDifference(loaded.GetRoot(), whole->GetRoot()), "") << path;
  return inPieces;
}

TEST(DocumentStream, EveryDataFileComesOutAsTheWholeParseThroughAnyWindow) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(xmltest::DataDir())) {
    if (entry.is_regular_file() && fs::file_size(entry.path()) < (size_t{2} << 20)) files.push_back(entry.path());
  }
  ASSERT_GE(files.size(), 40u);
  size_t inPieces = 0;
  for (const fs::path& file : files) inPieces += ExpectSameThroughWindows(file.string(), {1, 5, 64, 4096}) ? 1 : 0;
  EXPECT_GE(inPieces, 20u);  // most of them are parsed as they come
}

TEST(DocumentStream, ItemsCutAndLongerThanTheWindowComeOutWhole) {
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  std::string manyAttributes = "<r><big";
  for (int i = 0; i < 300; ++i) manyAttributes += " a" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
  manyAttributes += "/></r>";
  const std::string longText = "<r><t>" + std::string(3000, 'x') + " &amp; y</t></r>";
  struct Case {
    const char* what;
    std::string text;
    bool inPieces;
  } cases[] = {
      {"plain tags, texts, comments, CDATA",
       decl + "<!--head-->\n<gpx a=\"1\" b=\"2\">\n <trk><name> N &lt; 2 </name><trkpt lat=\"1.5\" lon=\"2\"/>"
              "<!-- c --><![CDATA[ <x> ]]>text</trk>\n</gpx>\n<!--tail-->\n",
       true},
      {"a tag with many attributes", decl + manyAttributes, true},
      {"a long text", decl + longText, true},
      {"a long comment and CDATA",
       decl + "<r><!--" + std::string(2000, '-') + "x--><![CDATA[" + std::string(2000, ']') + "]]></r>", true},
      {"tags of other forms",
       decl + "<r><a b = \"1\" c='x\"y' d=\"a>b\"/><<e f=\"1\"g=\"2\"><x y=1 z=\"2\"/></e><p:q.r-s_t/><&n/></r>", true},
      {"processing instructions and a DOCTYPE", decl + "<!DOCTYPE r><r><?pi x?><a/></r>", true},
      {"a closing tag with another name and text after the root", decl + "<r><a></b>tail</r> after", true},
      {"an unclosed element", decl + "<r><a><b></a>", true},
      {"a tag that never ends", decl + "<r><a b=\"1\"></a><c d=\"", true},
      {"a comment that never ends", decl + "<r><a/><!-- open", true},
      {"a NUL byte ends the text", decl + "<r><a/></r>" + std::string(1, '\0') + "<b/>", true},
      {"a control character late in the text", decl + "<r>" + std::string(500, ' ') + "\x01<a/></r>", true},
      {"only a declaration", decl, true},
      {"a declaration and text without markup", decl + "just text", true},
      {"no declaration", "<r><a/></r>", false},
      {"a declaration only far into the text", std::string(600 << 10, ' ') + "<?pi?><r/>", false},
      {"an empty file", "", false},
      {"UTF-16 with its mark", std::string("\xFF\xFE<\0?\0x\0?\0>\0<\0r\0/\0>\0", 20), false},
      {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\">\xFC</r>", false},
  };
  TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir.Write("case" + std::to_string(n++) + ".xml", c.text);
    EXPECT_EQ(ExpectSameThroughWindows(path, {1, 2, 3, 7, 16, 100}), c.inPieces) << c.what;
  }
}

// The plain tags that are read in one pass give the name and attributes the tag-text
// constructor reads from the same tag (the general reading).
TEST(DocumentStream, PlainTagsReadAsTheTagTextConstructorReadsThem) {
  const char* tags[] = {
      "<a>",
      "<a/>",
      "<trkpt lat=\"47.000001\" lon=\"8.000001\">",
      "<a b=\"\"/>",
      "<a\n\tb=\"1\"\r\n c=\"2\" >",
      "<a b=\"1\"c=\"2\">",
      "<x:y.z-w_v q:r=\"&amp;&#233;\"/>",
      "<\xC3\xA9t\xC3\xA9 \xC3\xA0=\"\xE2\x82\xAC\">",
      "<a b=\"x'y\" c=\"p&gt;q\"/>",
      "<a b=\"1\" / >",
      "<a b=\"1\"/x>",
  };
  for (const char* tag : tags) {
    // a closing tag for the tag's element when it stays open (else it closes the root early)
    const std::string text = std::string("<?xml?><r>") + tag + "</x></r>";
    TempDir dir;
    XMLDocument doc(dir.Write("tag.xml", text));
    ASSERT_NE(doc.GetRoot(), nullptr) << tag;
    ASSERT_EQ(doc.GetRoot()->GetChildCount(), 1u) << tag;
    const XMLElement* parsed = doc.GetRoot()->GetChild(0);
    XMLElement constructed(nullptr, tag);
    EXPECT_EQ(parsed->GetName(true), constructed.GetName(true)) << tag;
    ASSERT_EQ(parsed->GetAttributeCount(), constructed.GetAttributeCount()) << tag;
    for (size_t i = 0; i < parsed->GetAttributeCount(); ++i) {
      EXPECT_EQ(parsed->GetAttribute(i)->StoredName(), constructed.GetAttribute(i)->StoredName()) << tag;
      EXPECT_EQ(parsed->GetAttribute(i)->StoredValue(), constructed.GetAttribute(i)->StoredValue()) << tag;
    }
  }
}

}  // namespace
}  // namespace norvane
