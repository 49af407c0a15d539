/*
 * Tests writing a document as text and saving it to a file. DocumentText always starts with the
 * same declaration, ends lines with CR LF and indents each level by one tab unless a format says
 * otherwise. Texts, comments and CDATA are written among the children by their positions. Save
 * must leave the old file and no extra file when a write fails, keep an existing file's
 * permissions and links, refuse read-only files, and give a new file owner-only access.
 */
#include "xml/writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "xml_test_util.h"

namespace norvane {
namespace {

using xmltest::TempDir;
namespace fs = std::filesystem;

// This is the declaration written for every document, whatever declaration the loaded file had.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

// Each call writes in.xml again, so only the latest text is on disk.
std::unique_ptr<XMLDocument> Parse(TempDir& dir, const std::string& text) {
  return std::make_unique<XMLDocument>(dir.Write("in.xml", text));
}

TEST(Writer, WritesTheSmallTrackDocumentExactly) {
  XMLDocument doc;
  // The default root is named root. Each level adds one tab, and an element with no children or
  // texts is closed with />.
  XMLElement* tracks = doc.GetRoot()->AddElement("tracks");
  XMLElement* t = tracks->AddElement("t n=\"Track 1\"");
  t->AddElement("p x=\"23.700000\" y=\"37.900000\" z=\"120.000000\"");
  EXPECT_EQ(DocumentText(doc), kHead +
                                   "<root>\r\n"
                                   "\t<tracks>\r\n"
                                   "\t\t<t n=\"Track 1\">\r\n"
                                   "\t\t\t<p x=\"23.700000\" y=\"37.900000\" z=\"120.000000\"/>\r\n"
                                   "\t\t</t>\r\n"
                                   "\t</tracks>\r\n"
                                   "</root>\r\n");
  XMLDocument empty;
  EXPECT_EQ(DocumentText(empty), kHead + "<root/>\r\n");
}

TEST(Writer, PutsTextsBackBetweenTheSameChildren) {
  TempDir dir;
  // At the same position a comment is written before a text, so text comes out after the comment,
  // even though it came first in the file.
  auto doc = Parse(dir, "<?xml?><a><b/>text<!--c--><d/></a>");
  EXPECT_EQ(DocumentText(*doc), kHead + "<a>\r\n\t<b/>\r\n\t<!--c-->\r\n\ttext\r\n\t<d/>\r\n</a>\r\n");
  // after the last child: comments, then CDATA sections, then texts
  auto tail = Parse(dir, "<?xml?><a>one<![CDATA[x]]><!--c-->two</a>");
  EXPECT_EQ(DocumentText(*tail), kHead + "<a>\r\n\t<!--c-->\r\n\t<![CDATA[x]]>\r\n\tone\r\n\ttwo\r\n</a>\r\n");
}

TEST(Writer, HeaderCommentsGoBeforeAndAfterTheRootAndTheMarkIsDropped) {
  TempDir dir;
  // The UTF-8 byte order mark is not written back. Header comments keep their side of the root.
  auto doc = Parse(dir, "\xEF\xBB\xBF<?xml version=\"1.0\"?><!--a--><r/><!--b-->");
  EXPECT_EQ(DocumentText(*doc), kHead + "<!--a-->\r\n<r/>\r\n<!--b-->\r\n");
}

TEST(Writer, ItemsAddedOutOfOrderGoToTheirPositions) {
  XMLDocument doc;
  XMLElement* r = doc.GetRoot();
  r->AddElement("x");
  r->AddElement("y");
  // Items may be added in any order; they are placed by position. Position 9 is past the last
  // child, so late goes at the end, and a comment precedes a text at the same position.
  r->AddContent("late", 9);
  r->AddContent("second", 1);
  r->AddContent("first", 0);
  r->AddComment("also first", 0);
  EXPECT_EQ(DocumentText(doc), kHead +
                                   "<root>\r\n\t<!--also first-->\r\n\tfirst\r\n\t<x/>\r\n\tsecond\r\n\t<y/>\r\n"
                                   "\tlate\r\n</root>\r\n");
}

TEST(Writer, FormatGivesIndentAndInlineText) {
  XMLDocument doc;
  XMLElement* w = doc.GetRoot()->AddElement("w n=\"a&amp;b\"");
  w->AddElement("name")->AddContent("A & B", 0);
  w->AddElement("desc")->AddContent("x", 0);
  w->GetChild(1)->AddComment("c", 0);
  // inlineSingleText writes an element whose only item is one text on the element's own line. desc
  // also has a comment, so it is written in block form.
  doc.SetFormat({.useSpaces = true, .indentCount = 2, .inlineSingleText = true});
  doc.GetRoot()->AddElement("later")->AddContent("t", 0);  // made after SetFormat: the defaults
  EXPECT_EQ(DocumentText(doc), kHead +
                                   "<root>\r\n"
                                   "  <w n=\"a&amp;b\">\r\n"
                                   "    <name>A &amp; B</name>\r\n"
                                   "    <desc>\r\n      <!--c-->\r\n      x\r\n    </desc>\r\n"
                                   "  </w>\r\n"
                                   "\t<later>\r\n\t\tt\r\n\t</later>\r\n"
                                   "</root>\r\n");
  // the export form: a description held in CDATA stays on its element's line too
  XMLDocument kml;
  XMLElement* placemark = kml.GetRoot()->AddElement("Placemark");
  // A lone CDATA section is inlined like a text, but both, holding a text and a CDATA, is not.
  placemark->AddElement("description")->AddCData("<b>Summit</b> & view", 0);
  placemark->AddElement("name")->AddContent("Summit", 0);
  XMLElement* both = placemark->AddElement("both");
  both->AddContent("t", 0);
  both->AddCData("c", 0);
  // The format is set after the elements exist, because elements added later get the defaults.
  kml.SetFormat({.useSpaces = false, .indentCount = 1, .inlineSingleText = true});
  EXPECT_EQ(DocumentText(kml), kHead +
                                   "<root>\r\n"
                                   "\t<Placemark>\r\n"
                                   "\t\t<description><![CDATA[<b>Summit</b> & view]]></description>\r\n"
                                   "\t\t<name>Summit</name>\r\n"
                                   "\t\t<both>\r\n\t\t\t<![CDATA[c]]>\r\n\t\t\tt\r\n\t\t</both>\r\n"
                                   "\t</Placemark>\r\n"
                                   "</root>\r\n");

  XMLDocument wide;
  wide.GetRoot()->AddElement("a");
  // 80 is asked for but the count is held at 50, so 50 spaces are written.
  wide.SetFormat({.useSpaces = true, .indentCount = 80});
  EXPECT_EQ(DocumentText(wide), kHead + "<root>\r\n" + std::string(50, ' ') + "<a/>\r\n</root>\r\n");
}

TEST(Writer, OwnOutputRoundTripsByteForByte) {
  TempDir dir;
  // The text is already in the writer's own form, so a load and save must give it back byte for
  // byte. Entity references such as &nbsp; and &#233; stay as stored, and > in a value is not
  // encoded.
  std::string text = kHead +
                     "<!--head-->\r\n"
                     "<root>\r\n"
                     "\t<cfg smv=\"1\" name=\"a &lt;b&gt; &amp; &#233; &quot;q&quot;\" weird=\"&nbsp;x>y\">\r\n"
                     "\t\t<!--note-->\r\n"
                     "\t\t<gps port=\"/dev/ttyUSB0\"/>\r\n"
                     "\t\ttext &amp; more\r\n"
                     "\t\t<![CDATA[<raw> & ]]>\r\n"
                     "\t\t<e/>\r\n"
                     "\t</cfg>\r\n"
                     "</root>\r\n";
  std::string path = dir.Write("own.xml", text);
  XMLDocument doc(path);
  ASSERT_EQ(doc.GetStatus(), LoadStatus::Loaded);
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(xmltest::ReadFile(path), text);
}

// Three saves must fail: one with no file name, one on a path below a regular file, and one on a
// path that is a directory. The final count of two entries (file and folder) and file's unchanged
// content show that none of them left anything behind.
TEST(Save, WithoutANameOrWhereNoFileCanBeMadeFailsAndWritesNothing) {
  TempDir dir;
  XMLDocument doc;
  EXPECT_FALSE(doc.Save());  // no name
  std::string notADir = dir.Write("file", "x");
  EXPECT_FALSE(doc.Save(notADir + "/doc.xml"));
  fs::create_directory(dir.Path("folder"));
  EXPECT_FALSE(doc.Save(dir.Path("folder").string()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path("")), fs::directory_iterator()), 2);
  EXPECT_EQ(xmltest::ReadFile(notADir), "x");
}

TEST(Save, AFailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  std::string old = dir.Write("track.xml", "<?xml?><old/>");
  XMLDocument doc;
  for (int i = 0; i < 20000; ++i) doc.GetRoot()->AddElement("p x=\"23.700000\" y=\"37.900000\"");
  // a file size limit makes the write fail part way
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = doc.Save(old);
  // The limit and handler are restored right after the save, so the reads below and later tests
  // run without them.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(xmltest::ReadFile(old), "<?xml?><old/>");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path("")), fs::directory_iterator()), 1);  // no temporary left
}

TEST(Save, AReadOnlyFileStaysAndANewFileIsPrivate) {
  TempDir dir;
  std::string readOnly = dir.Write("read-only.xml", "<?xml?><old/>");
  // With read permission only, Save must refuse the file and report why.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  XMLDocument doc(readOnly);
  doc.GetRoot()->SetName("new");
  std::string why;
  EXPECT_FALSE(doc.Save(readOnly, &why));
  EXPECT_EQ(why, readOnly + " is read-only.");
  EXPECT_EQ(xmltest::ReadFile(readOnly), "<?xml?><old/>");

  // With umask 0, the new file's mode is exactly what Save sets: owner read and write only.
  const mode_t old = umask(0);
  bool saved = doc.Save(dir.Path("fresh.xml").string());
  umask(old);
  ASSERT_TRUE(saved);
  EXPECT_EQ(fs::status(dir.Path("fresh.xml")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path("")), fs::directory_iterator()), 2);
}

TEST(Save, ReplacesTheFileKeepingItsPermissionsAndLinks) {
  TempDir dir;
  std::string target = dir.Write("real.xml", "<?xml?><old/>");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The document is loaded through the link. Saving must replace the target's content but keep the
  // link and the target's permissions, group read included.
  fs::create_symlink(target, dir.Path("link.xml"));
  XMLDocument doc(dir.Path("link.xml").string());
  doc.GetRoot()->SetName("new");
  ASSERT_TRUE(doc.Save());
  EXPECT_TRUE(fs::is_symlink(dir.Path("link.xml")));
  EXPECT_EQ(xmltest::ReadFile(target), kHead + "<new/>\r\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // saving under another name leaves the document bound to its own file
  ASSERT_TRUE(doc.Save(dir.Path("copy.xml").string()));
  EXPECT_EQ(doc.GetFileName(), dir.Path("link.xml").string());
}

}  // namespace
}  // namespace norvane
