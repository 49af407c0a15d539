/*
 * Tests how XMLDocument loads a file and what its load status, text kind, header and tree are
 * afterwards. Cases cover missing, empty or markup-free files, byte order marks, both attribute
 * quote kinds, unclosed and over-deep nesting, the choice of top-level element, UTF-16 and 8-bit
 * code pages, and paths that are not regular files or are too large. The Load fixture writes each
 * byte string to its own file in a temporary folder. Several checks save and reread the file to
 * show that only Loaded documents keep their name, while Repaired, Broken and Unreadable ones
 * leave the file untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "xml/parser.h"
#include "xml/read_text.h"
#include "xml/writer.h"
#include "xml_test_util.h"

namespace norvane {
namespace {

using xmltest::TempDir;

// Prefixing this declaration makes a text load as Loaded; the same markup without it is Repaired,
// as the "no declaration" case shows.
constexpr const char* kDecl = "<?xml version=\"1.0\"?>";

class Load : public ::testing::Test {
 protected:
  // Loads the bytes from a file.
  std::unique_ptr<XMLDocument> FromBytes(const std::string& bytes) {
    // The running counter gives each call its own name (doc0.xml, doc1.xml, ...), so a later write
    // never replaces a file that an earlier document still names.
    return std::make_unique<XMLDocument>(dir.Write("doc" + std::to_string(n++) + ".xml", bytes));
  }
  TempDir dir;
  int n = 0;
};

// A missing file is not an error: it loads as an empty root element named root, keeps its path,
// and the first save creates it with the default declaration and CRLF line ends.
TEST_F(Load, MissingFileIsAnEmptyDocumentThatSaveCreates) {
  std::string path = dir.Path("missing.xml").string();
  XMLDocument doc(path);
  EXPECT_EQ(doc.GetStatus(), LoadStatus::Loaded);
  ASSERT_NE(doc.GetRoot(), nullptr);
  EXPECT_EQ(doc.GetRoot()->GetName(), "root");
  EXPECT_EQ(doc.GetRoot()->GetChildCount(), 0u);
  EXPECT_EQ(doc.GetFileName(), path);
  EXPECT_TRUE(doc.IsValid());
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(xmltest::ReadFile(path), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<root/>\r\n");
}

TEST_F(Load, TextWithoutDeclarationOrElementIsRepairedAndDetached) {
  struct Case {
    const char* name;
    std::string text;
    const char* rootName;
  } cases[] = {
      {"empty file", "", "root"},
      {"no declaration", "<a><b/></a>", "a"},
      {"no markup", "just words", "root"},
      {"declaration only", std::string(kDecl) + "\r\nwords", "root"},
      {"only a comment", std::string(kDecl) + "<!-- c -->", "root"},
  };
  // Every case is Repaired and detached: the file name is cleared, so the save fails and the
  // user's text stays on disk byte for byte. Only the case that has an element keeps that
  // element's name as the root.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.Write("repaired.xml", c.text);
    XMLDocument doc(path);
    EXPECT_EQ(doc.GetStatus(), LoadStatus::Repaired);
    EXPECT_EQ(doc.GetFileName(), "");
    ASSERT_NE(doc.GetRoot(), nullptr);
    EXPECT_EQ(doc.GetRoot()->GetName(), c.rootName);
    EXPECT_FALSE(doc.Save());  // detached: a save without a name writes nothing
    EXPECT_EQ(xmltest::ReadFile(path), c.text);
  }
  // With no declaration in the file, the header gets the default one behind a UTF-8 byte order
  // mark.
  XMLDocument noDecl(dir.Write("nodecl.xml", "<a/>"));
  EXPECT_EQ(noDecl.GetHeader().declaration, "\xEF\xBB\xBF" + std::string(kDefaultDeclaration));
}

TEST_F(Load, DeclarationKeepsItsByteOrderMark) {
  auto doc = FromBytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<gpx/>\r\n");
  EXPECT_EQ(doc->GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(doc->GetHeader().declaration, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  EXPECT_EQ(doc->GetRoot()->GetName(), "gpx");
}

// A position counts the child elements before the item: "text" and the comment both follow b
// (position 1), while the CDATA follows b and d (position 2).
TEST_F(Load, TextAndCommentsKeepTheirPositionsAmongChildren) {
  auto doc = FromBytes(std::string(kDecl) + "<a><b/>text<!--c--><d/><![CDATA[<x> & y]]></a>");
  XMLElement* a = doc->GetRoot();
  ASSERT_EQ(a->GetChildCount(), 2u);
  ASSERT_EQ(a->GetContentCount(), 1u);
  EXPECT_EQ(a->GetContents()[0]->GetText(), "text");
  EXPECT_EQ(a->GetContents()[0]->GetPosition(), 1u);
  ASSERT_EQ(a->GetComments().size(), 1u);
  EXPECT_EQ(a->GetComments()[0]->GetText(), "c");
  EXPECT_EQ(a->GetComments()[0]->GetPosition(), 1u);
  EXPECT_EQ(a->GetComments()[0]->GetOwner(), a);
  ASSERT_EQ(a->GetCDatas().size(), 1u);
  EXPECT_EQ(a->GetCDatas()[0]->GetText(), "<x> & y");
  EXPECT_EQ(a->GetCDatas()[0]->GetPosition(), 2u);
}

// Only the ends of content are trimmed: the inner CRLF and the space after it survive.
// GetText(true) gives the stored form with references, and GetText() gives the decoded form.
TEST_F(Load, ContentIsTrimmedAndKeptInStoredForm) {
  auto doc = FromBytes(std::string(kDecl) + "<a> x &amp; y </a>");
  const XMLContent& c = *doc->GetRoot()->GetContents()[0];
  EXPECT_EQ(c.GetText(true), "x &amp; y");
  EXPECT_EQ(c.GetText(), "x & y");
  auto multi = FromBytes(std::string(kDecl) + "<a>\r\n\t line one\r\n line two \t\r\n</a>");
  EXPECT_EQ(multi->GetRoot()->GetContents()[0]->GetText(), "line one\r\n line two");
}

TEST_F(Load, AttributesInEitherQuotesMayHaveSpacesAroundTheEqualsSign) {
  auto doc = FromBytes(std::string(kDecl) + "<a b = \"1\" c='2'/>");
  XMLElement* a = doc->GetRoot();
  ASSERT_EQ(a->GetAttributeCount(), 2u);
  EXPECT_EQ(a->GetAttribute(0)->GetName(), "b");
  EXPECT_EQ(a->GetAttribute(0)->GetValue(), "1");
  EXPECT_EQ(a->GetAttribute(1)->GetName(), "c");
  EXPECT_EQ(a->GetAttribute(1)->GetValue(), "2");

  // single quotes as other programs write them: each quote kind may hold the other, and a ">"
  // inside either belongs to the value
  struct Case {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;  // decoded
  } cases[] = {
      {"<wpt lat='48.1' lon=\"9.2\"/>", {{"lat", "48.1"}, {"lon", "9.2"}}},
      {"<wpt lat='1' lon='2'></wpt>", {{"lat", "1"}, {"lon", "2"}}},
      {"<n say='he said \"hi\" &amp; left' it=\"it's\"/>", {{"say", "he said \"hi\" & left"}, {"it", "it's"}}},
      {"<n a='x>y' b=\"p>q\">text</n>", {{"a", "x>y"}, {"b", "p>q"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto parsed = FromBytes(std::string(kDecl) + c.tag);
    EXPECT_EQ(parsed->GetStatus(), LoadStatus::Loaded);
    XMLElement* e = parsed->GetRoot();
    ASSERT_EQ(e->GetAttributeCount(), c.attributes.size());
    for (size_t i = 0; i < c.attributes.size(); ++i) {
      EXPECT_EQ(e->GetAttribute(i)->GetName(), c.attributes[i].first);
      EXPECT_EQ(e->GetAttribute(i)->GetValue(), c.attributes[i].second);
    }
    // written back in double quotes, it reads the same
    XMLDocument again(dir.Write("again.xml", DocumentText(*parsed)));
    EXPECT_EQ(xmltest::TreeDifference(again.GetRoot(), e), "");
  }

  // stored form as it stands; a ">" inside quotes belongs to the value; line breaks in the tag
  auto gpx = FromBytes(std::string(kDecl) +
                       "<gpx\r\n  version=\"1.0\"\n\tcreator=\"A &amp; B &#233;\" note=\"x>y\" empty=\"\">\r\n</gpx>");
  XMLElement* g = gpx->GetRoot();
  EXPECT_EQ(gpx->GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(g->GetName(), "gpx");
  ASSERT_EQ(g->GetAttributeCount(), 4u);
  EXPECT_EQ(g->FindAttribute("version")->GetValue(), "1.0");
  EXPECT_EQ(g->FindAttribute("creator")->GetValue(true), "A &amp; B &#233;");
  EXPECT_EQ(g->FindAttribute("creator")->GetValue(), "A & B \xC3\xA9");
  EXPECT_EQ(g->FindAttribute("note")->GetValue(), "x>y");
  EXPECT_EQ(g->FindAttribute("empty")->GetValue(), "");
}

// An element left open when the text ends makes the load Broken with no root. The save then fails
// and the file keeps its text.
TEST_F(Load, UnclosedElementIsBrokenAndKeepsWhatCameBefore) {
  auto doc = FromBytes(std::string(kDecl) + "<a><b></a>");
  EXPECT_EQ(doc->GetStatus(), LoadStatus::Broken);
  EXPECT_EQ(doc->GetRoot(), nullptr);
  EXPECT_FALSE(doc->IsValid());
  EXPECT_FALSE(doc->Save());  // nothing to write: the file keeps its text
  EXPECT_EQ(xmltest::ReadFile(doc->GetFileName()), std::string(kDecl) + "<a><b></a>");

  // A complete first element is kept as the root even though the load is Broken; the unclosed a
  // after it is dropped.
  auto later = FromBytes(std::string(kDecl) + "<r><x/></r>\r\n<a><b>text</b>");
  EXPECT_EQ(later->GetStatus(), LoadStatus::Broken);
  ASSERT_NE(later->GetRoot(), nullptr);
  EXPECT_EQ(later->GetRoot()->GetName(), "r");
  EXPECT_EQ(later->GetRoot()->GetChildCount(), 1u);

  // markup whose end never comes inside an open element
  for (const char* text : {"<a><!-- never ends</a>", "<a><![CDATA[ never ends</a>", "<a><b x=\"1></b></a>", "<a><"}) {
    EXPECT_EQ(FromBytes(std::string(kDecl) + text)->GetStatus(), LoadStatus::Broken) << text;
  }
}

// </c> closes b because it is the innermost open element, whatever its name, so d then becomes a's
// second child.
TEST_F(Load, ClosingTagsAreMatchedByDepthNotByName) {
  auto doc = FromBytes(std::string(kDecl) + "<a><b></c><d/></a>");
  EXPECT_EQ(doc->GetStatus(), LoadStatus::Loaded);
  XMLElement* a = doc->GetRoot();
  ASSERT_EQ(a->GetChildCount(), 2u);
  EXPECT_EQ(a->GetChild(0)->GetName(), "b");
  EXPECT_EQ(a->GetChild(1)->GetName(), "d");
  // a stray closing tag outside every element changes nothing
  auto stray = FromBytes(std::string(kDecl) + "</x><a></a></y>");
  EXPECT_EQ(stray->GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(stray->GetRoot()->GetName(), "a");
}

// Trace: a is self-closing, then b and c are opened and closed, so c is the last opened element
// and wins; with only a and b, both self-closing, the first one, a, wins.
TEST_F(Load, TopLevelGivesTheLastOpeningElementOrTheFirstSelfClosingOne) {
  EXPECT_EQ(FromBytes(std::string(kDecl) + "<a/><b></b>text<c></c><d/>")->GetRoot()->GetName(), "c");
  EXPECT_EQ(FromBytes(std::string(kDecl) + "<a/><b/>")->GetRoot()->GetName(), "a");
}

// Header comment positions count root elements before them: the one before a gets 0, the one after
// gets 1, and neither has an owner element.
TEST_F(Load, CommentsOutsideTheRootGoToTheHeader) {
  auto doc = FromBytes(std::string(kDecl) + "<!--before--><a/><!--after-->");
  const auto& comments = doc->GetHeader().comments;
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0]->GetText(), "before");
  EXPECT_EQ(comments[0]->GetPosition(), 0u);
  EXPECT_EQ(comments[0]->GetOwner(), nullptr);
  EXPECT_EQ(comments[1]->GetText(), "after");
  EXPECT_EQ(comments[1]->GetPosition(), 1u);
}

// The DOCTYPE and both processing instructions leave no trace in the tree, but the instruction
// inside a splits its text into two content items. Unknown entities stay as written.
TEST_F(Load, ProcessingInstructionsDeclarationsAndUnknownEntitiesAreHarmless) {
  auto doc =
      FromBytes(std::string(kDecl) +
                "<!DOCTYPE kml>\r\n<?xml-stylesheet href=\"s.xsl\"?>\r\n<a>&nbsp;&copy;<?pi x?><b/>&unknown</a>");
  EXPECT_EQ(doc->GetStatus(), LoadStatus::Loaded);
  XMLElement* a = doc->GetRoot();
  ASSERT_EQ(a->GetName(), "a");
  ASSERT_EQ(a->GetChildCount(), 1u);
  ASSERT_EQ(a->GetContentCount(), 2u);
  EXPECT_EQ(a->GetContents()[0]->GetText(), "&nbsp;&copy;");
  EXPECT_EQ(a->GetContents()[1]->GetText(), "&unknown");
  EXPECT_TRUE(a->GetComments().empty());
}

TEST_F(Load, Utf16LittleEndianFileLoadsLikeItsUtf8Form) {
  std::string utf8 =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a n=\"caf\xC3\xA9 \xF0\x9F\x98\x80\">\xE2\x82\xAC</a>";
  std::u16string wide = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a n=\"caf\u00E9 \U0001F600\">\u20AC</a>";
  std::string bytes = "\xFF\xFE";
  // Each UTF-16 unit is written low byte first after the FF FE mark; U+1F600 is two units in the
  // u16string, so it goes out as a surrogate pair.
  for (char16_t c : wide) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  std::string path = dir.Write("utf16.xml", bytes);
  XMLDocument doc(path);
  XMLDocument plain(dir.Write("utf8.xml", utf8));
  EXPECT_EQ(doc.GetStatus(), LoadStatus::Loaded);
  // The loaded tree and declaration match the UTF-8 file, apart from a UTF-8 mark in front, and
  // the save writes that same UTF-8 text with no mark.
  EXPECT_EQ(doc.GetHeader().declaration, "\xEF\xBB\xBF" + plain.GetHeader().declaration);
  EXPECT_EQ(xmltest::TreeDifference(doc.GetRoot(), plain.GetRoot()), "");
  ASSERT_TRUE(doc.Save());
  std::string saved = xmltest::ReadFile(path);
  EXPECT_EQ(saved, DocumentText(plain));
  EXPECT_EQ(saved.substr(0, 5), "<?xml");  // UTF-8 without a mark
}

// The NUL ends the text, so <b></b> is never seen and a stays the root.
TEST_F(Load, TextEndsAtTheFirstNulByte) {
  auto doc = FromBytes(std::string(kDecl) + "<a/>" + std::string(1, '\0') + "<b></b>");
  EXPECT_EQ(doc->GetRoot()->GetName(), "a");
}

TEST_F(Load, WideFileNamesAreRemembered) {
  std::string path = dir.Write("wide.xml", std::string(kDecl) + "<w/>");
  // Copying char by char widens each byte, which keeps the ASCII path unchanged; GetFileName still
  // gives it back in narrow form.
  std::u16string wide(path.begin(), path.end());
  XMLDocument doc(wide);
  EXPECT_TRUE(doc.IsWideName());
  EXPECT_EQ(doc.GetFileName(), path);
  EXPECT_EQ(doc.GetRoot()->GetName(), "w");
}

// A second Load replaces everything: the header comment from one.xml goes away. two.xml has no
// declaration, so it is Repaired, while reloading one.xml restores Loaded and its name.
TEST_F(Load, LoadingAgainClearsTheDocument) {
  XMLDocument doc(dir.Write("one.xml", std::string(kDecl) + "<!--c--><one><x/></one>"));
  doc.Load(dir.Write("two.xml", "<two/>"));
  EXPECT_EQ(doc.GetStatus(), LoadStatus::Repaired);
  EXPECT_EQ(doc.GetRoot()->GetName(), "two");
  EXPECT_TRUE(doc.GetHeader().comments.empty());
  doc.Load(dir.Path("one.xml").string());
  EXPECT_EQ(doc.GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(doc.GetFileName(), dir.Path("one.xml").string());
}

// At the limit, the root plus kMaxNestingDepth - 1 descendants load (for example, depth 3 gives a
// root with 2 descendants). One level more makes the load Broken.
TEST_F(Load, DeepNestingLoadsUpToTheLimitAndIsBrokenBeyondIt) {
  auto nested = [](size_t depth) {
    std::string s = kDecl;
    for (size_t i = 0; i < depth; ++i) s += "<e>";
    for (size_t i = 0; i < depth; ++i) s += "</e>";
    return s;
  };
  auto ok = FromBytes(nested(kMaxNestingDepth));
  EXPECT_EQ(ok->GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(ok->GetRoot()->CountDescendants(), kMaxNestingDepth - 1);
  EXPECT_EQ(ok->GetStatus(), LoadStatus::Loaded);
  auto deep = FromBytes(nested(kMaxNestingDepth + 1));
  EXPECT_EQ(deep->GetStatus(), LoadStatus::Broken);
}

TEST_F(Load, EightBitCodePagesNamedInTheDeclarationBecomeUtf8) {
  struct Case {
    std::string encoding;
    std::string bytes;    // the attribute value as stored in that code page
    std::string decoded;  // its UTF-8
  } cases[] = {
      {"ISO-8859-1", "caf\xE9 \xB0 \x80", "caf\xC3\xA9 \xC2\xB0 \xC2\x80"},  // 0x80 is U+0080 in Latin-1
      {"latin1", "\xFC", "\xC3\xBC"},
      {"windows-1252", "\x80 caf\xE9 \x93q\x94 \x81", "\xE2\x82\xAC caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xC2\x81"},
      {"Cp1252", "\x9F", "\xC5\xB8"},
      {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},  // taken as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    // The encoding name is given once in double quotes and once in single quotes, since both are
    // read from the declaration.
    for (const char* quote : {"\"", "'"}) {
      std::string path = dir.Write("latin.xml", std::string("<?xml version=\"1.0\" encoding=") + quote + c.encoding +
                                                    quote + "?>\r\n<w n=\"" + c.bytes + "\">" + c.bytes + "</w>");
      XMLDocument doc(path);
      ASSERT_EQ(doc.GetStatus(), LoadStatus::Loaded);
      EXPECT_EQ(doc.GetRoot()->FindAttribute("n")->GetValue(), c.decoded);
      EXPECT_EQ(doc.GetRoot()->GetContents()[0]->GetText(), c.decoded);
      // the save declares UTF-8 and is UTF-8: a real XML reader takes it
      ASSERT_TRUE(doc.Save());
      // Running the system's xmllint requires it to be installed; exit status 0 means it found the
      // saved file well formed.
      EXPECT_EQ(std::system(("xmllint --noout " + path + " 2>/dev/null").c_str()), 0) << xmltest::ReadFile(path);
      EXPECT_NE(xmltest::ReadFile(path).find(c.decoded), std::string::npos);
    }
  }
}

// The text kind is read from the bytes, apart from the tree. Blank means only white space or a
// mark; NotXml covers words, a lone declaration, or leading control bytes even when a tag follows;
// Xml holds even for a broken document or one padded with NULs. A missing file gives kNone.
TEST_F(Load, WhatWasReadIsToldApartForCallersThatKeepTheUsersFile) {
  struct Case {
    const char* name;
    std::string text;
    TextKind kind;
  } cases[] = {
      {"empty", "", TextKind::kBlank},
      {"white space", " \r\n\t", TextKind::kBlank},
      {"a mark and white space", "\xEF\xBB\xBF\r\n", TextKind::kBlank},
      {"words", "this is not xml", TextKind::kNotXml},
      {"a declaration only", std::string(kDecl), TextKind::kNotXml},
      {"control bytes", std::string("\x89PNG\r\n\x1A\n<a>x</a>", 14), TextKind::kNotXml},
      {"random bytes with a tag in them", std::string("\x03\xF1<q\x7F>\x05</q>", 11), TextKind::kNotXml},
      {"a document", std::string(kDecl) + "<a/>", TextKind::kXml},
      {"without a declaration", "<a><b/></a>", TextKind::kXml},
      {"broken", std::string(kDecl) + "<a><b></a>", TextKind::kXml},
      {"zeros after a whole document", std::string(kDecl) + "<a/>" + std::string(512, '\0'), TextKind::kXml},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromBytes(c.text)->GetTextKind(), c.kind) << c.name;
  }
  XMLDocument missing(dir.Path("missing.xml").string());
  EXPECT_EQ(missing.GetTextKind(), TextKind::kNone);
}

// A FIFO with no writer, /dev/zero and an oversized file could each block or run for a long time
// if read. The two-second bound shows they are turned away before reading, each with its exact
// problem text, and the final checks show nothing was written to them.
TEST_F(Load, SomethingThatIsNoRegularFileOrTooLargeIsUnreadableAtOnceAndNeverSaved) {
  const std::string fifo = dir.Path("fifo.xml").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.Path("folder.xml").string();
  std::filesystem::create_directory(folder);
  const std::string huge = dir.Path("huge.xml").string();
  { std::ofstream make(huge); }
  std::filesystem::resize_file(huge, kMaxDocumentBytes + 1);  // sparse: nothing is written
  struct Case {
    std::string path;
    std::string problem;
  } cases[] = {
      {fifo, fifo + " is not a regular file but a FIFO."},
      {"/dev/zero", "/dev/zero is not a regular file but a device."},
      {folder, folder + " is not a regular file but a folder."},
      {huge, huge + " is larger than 1024 MB."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto start = std::chrono::steady_clock::now();
    XMLDocument doc(c.path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(doc.GetStatus(), LoadStatus::Unreadable);
    EXPECT_EQ(doc.GetLoadProblem(), c.problem);
    EXPECT_EQ(doc.GetTextKind(), TextKind::kNone);
    ASSERT_NE(doc.GetRoot(), nullptr);
    EXPECT_EQ(doc.GetRoot()->GetName(), "root");
    EXPECT_EQ(doc.GetFileName(), "");  // detached: nothing is written over it
    EXPECT_FALSE(doc.Save());
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(std::filesystem::file_size(huge), kMaxDocumentBytes + 1);
}

// A capacity equal to the text size shows the buffer was sized once from the file size rather than
// grown while reading.
TEST_F(Load, ARegularFileIsReadAtItsSize) {
  std::string text = std::string(kDecl) + "<a>" + std::string(10000, 'x') + "</a>";
  std::optional<std::string> read = ReadDocumentText(dir.Write("sized.xml", text));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, text);
  EXPECT_EQ(read->capacity(), text.size());  // one allocation at the file's size
}

// Both a missing path and a folder give no value, not an empty string.
TEST(ReadDocumentText, UnreadableFileGivesNoText) {
  EXPECT_FALSE(ReadDocumentText("/nonexistent/dir/file.xml").has_value());
  EXPECT_FALSE(ReadDocumentText("/").has_value());  // a folder
}

// FF FE text becomes UTF-8 with its mark, and a lone high surrogate followed by "x" becomes U+FFFD
// then x. Text starting FE FF is passed through unconverted.
TEST(ReadDocumentText, ConvertsUtf16WithItsMarkAndLoneSurrogates) {
  EXPECT_EQ(DocumentTextFromBytes(std::string("\xFF\xFE<\0a\0", 6)), "\xEF\xBB\xBF<a");
  EXPECT_EQ(DocumentTextFromBytes(std::string("\xFF\xFE\x00\xD8x\0", 6)), "\xEF\xBB\xBF\xEF\xBF\xBDx");
  EXPECT_EQ(DocumentTextFromBytes(std::string("\xFE\xFF"
                                              "abc",
                                              5)),
            "\xFE\xFF"
            "abc");  // only FF FE counts
}

}  // namespace
}  // namespace norvane
