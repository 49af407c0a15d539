// The document owns the memory of its tree; elements handed out of it (detached, duplicated) and
// elements handed into it (made on their own, or from another document) keep working whatever is
// deleted first. Run under the sanitizer build, these catch a tree that outlives its memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "xml/writer.h"
#include "xml_test_util.h"

namespace norvane {
namespace {

const char* kText =
    "<?xml version=\"1.0\"?><r><t n=\"one\"><p x=\"1\"/>a<!--c--><![CDATA[d]]></t><t n=\"two\">b</t><u/></r>";

TEST(Storage, DetachedAndDuplicatedElementsOutliveTheirDocument) {
  xmltest::TempDir dir;
  const std::string path = dir.Write("d.xml", kText);
  std::unique_ptr<XMLElement> detached, copy;
  std::string before;
  {
    XMLDocument doc(path);
    before = DocumentText(doc);
    detached = doc.GetRoot()->DetachElement(0);
    copy = doc.GetRoot()->GetChild(0)->Duplicate(nullptr);
  }
  // the document is gone; what came out of it reads, changes and grows
  EXPECT_EQ(detached->FindAttribute("n")->GetValue(), "one");
  EXPECT_EQ(detached->GetContents()[0]->GetText(), "a");
  EXPECT_EQ(detached->GetComments()[0]->GetText(), "c");
  detached->FindAttribute("n")->SetValue("a longer name than before");
  detached->AddElement("q y=\"2\"")->AddContent("text", 0);
  EXPECT_EQ(detached->GetChildCount(), 2u);
  EXPECT_EQ(copy->GetContents()[0]->GetText(), "b");
  // adopted by a new document, then the new document goes before the copy
  XMLDocument other;
  other.GetRoot()->AddElement(std::move(detached));
  other.GetRoot()->AddElement(std::move(copy));
  EXPECT_EQ(DocumentText(other),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<root>\r\n"
            "\t<t n=\"a longer name than before\">\r\n\t\t<p x=\"1\"/>\r\n\t\t<!--c-->\r\n"
            "\t\ta\r\n\t\t<![CDATA[d]]>\r\n\t\t<q y=\"2\">\r\n\t\t\ttext\r\n\t\t</q>\r\n\t</t>\r\n"
            "\t<t n=\"two\">\r\n\t\tb\r\n\t</t>\r\n</root>\r\n");
  // back into its own document, an element is one of its tree again
  XMLDocument doc(path);
  std::unique_ptr<XMLElement> u = doc.GetRoot()->DetachElement(2);
  XMLElement* inT = doc.GetRoot()->GetChild(0)->AddElement(std::move(u));
  EXPECT_EQ(inT->GetParent(), doc.GetRoot()->GetChild(0));
  doc.GetRoot()->AddElement(doc.GetRoot()->GetChild(0)->DetachElement(1));
  EXPECT_EQ(DocumentText(doc), before);
  std::unique_ptr<XMLElement> kept = doc.GetRoot()->DetachElement(1);
  doc.Load(path);  // loading again lets go of the old tree; the detached element stays
  EXPECT_EQ(kept->GetContents()[0]->GetText(), "b");
}

TEST(Storage, ElementsMadeOnTheirOwnJoinADocumentAndLeaveIt) {
  xmltest::TempDir dir;
  auto t = std::make_unique<XMLElement>(nullptr, "t n=\"made\"");
  XMLElement* made = t.get();
  for (int i = 0; i < 100; ++i) t->AddElement("p x=\"" + std::to_string(i) + "\"");
  t->AddContent("x < y", 3);
  {
    XMLDocument doc(dir.Write("d.xml", kText));
    EXPECT_EQ(doc.GetRoot()->AddElement(std::move(t)), made);
    EXPECT_EQ(made->GetParent(), doc.GetRoot());
    doc.GetRoot()->SetFormat({.useSpaces = true});
    ASSERT_TRUE(doc.Save());
    XMLDocument again(doc.GetFileName());
    EXPECT_EQ(xmltest::TreeDifference(again.GetRoot(), doc.GetRoot()), "");
    t = doc.GetRoot()->DetachElement(3);
    EXPECT_EQ(t.get(), made);
  }
  EXPECT_EQ(t->GetChildCount(), 100u);
  EXPECT_EQ(t->GetContents()[0]->GetText(), "x < y");
  // a document whose root is replaced by one made on its own
  XMLDocument doc(dir.Write("e.xml", kText));
  doc.SetRoot(std::move(t));
  EXPECT_EQ(doc.GetRoot(), made);
  EXPECT_EQ(doc.GetRoot()->GetChild(99)->FindAttribute("x")->GetValue(), "99");
}

TEST(Storage, SettersChangeTextsInPlaceOrCopyThemWithoutTouchingOthers) {
  xmltest::TempDir dir;
  XMLDocument doc(dir.Write("d.xml", kText));
  XMLElement* one = doc.GetRoot()->GetChild(0);
  XMLAttribute* n = one->FindAttribute("n");
  // a pointer taken before more attributes and children are added stays good
  for (int i = 0; i < 40; ++i) one->AddAttribute("k" + std::to_string(i), "v");
  for (int i = 0; i < 40; ++i) one->AddElement("e");
  n->SetValue("x");  // shorter: in place
  EXPECT_EQ(n->GetValue(), "x");
  EXPECT_EQ(doc.GetRoot()->GetChild(1)->FindAttribute("n")->GetValue(), "two");
  n->SetValue("much longer than the text of the file");
  EXPECT_EQ(one->FindAttribute("n"), n);
  EXPECT_EQ(n->GetValue(), "much longer than the text of the file");
  n->SetStoredValue(n->StoredValue().substr(5));  // a value from itself
  EXPECT_EQ(n->GetValue(), "longer than the text of the file");
  one->GetContents()[0]->SetText("b & c");
  one->SetName("renamed");
  EXPECT_EQ(one->GetContents()[0]->GetText(true), "b &amp; c");
  EXPECT_EQ(doc.GetRoot()->GetChild(1)->GetContents()[0]->GetText(), "b");
  // removing the first content keeps the others where they are
  one->AddContent("second", 1);
  XMLContent* second = one->GetContents()[1].get();
  one->RemoveContent(0);
  ASSERT_EQ(one->GetContentCount(), 1u);
  EXPECT_EQ(one->GetContents()[0].get(), second);
  EXPECT_EQ(one->GetName(), "renamed");
  // iterators hold on to the list, not to the range object they came from
  auto first = doc.GetRoot()->GetChildren().begin();
  auto last = doc.GetRoot()->GetChildren().end();
  EXPECT_EQ(std::find_if(first, last, [](const auto& e) { return e->GetName() == "u"; }) - first, 2);
}

// A loaded document keeps a repeated name once for all its elements and attributes: renaming one
// element (even to a shorter name, which fits the old bytes) leaves the others' names alone.
TEST(Storage, RenamingOneOfManyElementsOfAName) {
  xmltest::TempDir dir;
  XMLDocument doc(dir.Write("d.xml",
                            "<r><trkpt lat=\"1\"><ele>1</ele></trkpt><trkpt lat=\"2\"><ele>2</ele></trkpt>"
                            "<trkpt lat=\"3\"/></r>"));
  XMLElement* root = doc.GetRoot();
  ASSERT_EQ(root->GetChildCount(), 3u);
  root->GetChild(1)->SetName("pt");
  root->GetChild(2)->SetName("trkpt&");
  root->GetChild(0)->GetChild(0)->SetName("el");
  EXPECT_EQ(root->GetChild(0)->GetName(), "trkpt");
  EXPECT_EQ(root->GetChild(1)->GetName(), "pt");
  EXPECT_EQ(root->GetChild(2)->GetName(), "trkpt&");
  EXPECT_EQ(root->GetChild(0)->GetChild(0)->GetName(), "el");
  EXPECT_EQ(root->GetChild(1)->GetChild(0)->GetName(), "ele");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(root->GetChild(i)->FindAttribute("lat")->GetValue(), std::to_string(i + 1));
  EXPECT_NE(DocumentText(doc).find("<pt lat=\"2\">"), std::string::npos);
}

}  // namespace
}  // namespace norvane
