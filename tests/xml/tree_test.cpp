/*
 * Tests elements, attributes and contents on their own, and the document's root, format and
 * version. It covers reading tag texts into names and attributes, finding or creating children and
 * attributes, moving and copying subtrees, and reading attribute values as numbers. Each text has
 * a plain form and a stored (encoded) form; GetName(true), GetValue(true) and GetText(true) ask
 * for the stored one.
 */
#include <gtest/gtest.h>

#include "xml/writer.h"
#include "xml_test_util.h"

namespace norvane {
namespace {

TEST(Element, ParsesTagTexts) {
  // The constructor takes a tag text with or without angle brackets and the closing slash.
  XMLElement full(nullptr, "<t n=\"Track 1\" c=\"2\"/>");
  EXPECT_EQ(full.GetName(), "t");
  ASSERT_EQ(full.GetAttributeCount(), 2u);
  EXPECT_EQ(full.GetAttribute(1)->GetName(), "c");
  EXPECT_EQ(full.GetAttribute(1)->GetValue(), "2");
  XMLElement bare(nullptr, "cfg");
  EXPECT_EQ(bare.GetName(), "cfg");
  EXPECT_EQ(bare.GetAttributeCount(), 0u);
  XMLElement parent(nullptr, "root");
  // Giving a parent sets GetParent but does not put the element among that parent's children.
  XMLElement noBrackets(&parent, "p x=\"1.5\" y=\"-2\"");
  EXPECT_EQ(noBrackets.GetParent(), &parent);
  EXPECT_EQ(parent.GetChildCount(), 0u);  // not added
  EXPECT_FLOAT_EQ(noBrackets.FindAttribute("x")->GetFloat(), 1.5f);
  // values in a tag text are taken in stored form; names are encoded
  XMLElement stored(nullptr, "a<b v=\"1 &lt; 2\"");
  EXPECT_EQ(stored.GetName(true), "a&lt;b");
  EXPECT_EQ(stored.GetName(), "a<b");
  EXPECT_EQ(stored.FindAttribute("v")->GetValue(), "1 < 2");
}

TEST(Element, FindElementIsCaseSensitiveAndCanCreate) {
  XMLDocument doc;
  XMLElement* root = doc.GetRoot();
  XMLElement* cfg = root->AddElement("cfg");
  EXPECT_EQ(root->FindElement("cfg"), cfg);
  EXPECT_EQ(root->FindElement("Cfg"), nullptr);
  // With create set, a name that is not found is added as a new last child, here at index 1 after
  // cfg.
  XMLElement* made = root->FindElement("Cfg", true);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, cfg);
  EXPECT_EQ(made->GetParent(), root);
  EXPECT_EQ(root->GetChildIndex(made), 1);
  // The third argument is the tag text of a created element, and a second call finds that element
  // instead of making another. GetChildIndex looks only at direct children. GetDepth counts levels
  // from the root, which is at 0.
  XMLElement* withTag = cfg->FindElement("gps", true, "gps port=\"COM1\"");
  EXPECT_EQ(withTag->FindAttribute("port")->GetValue(), "COM1");
  EXPECT_EQ(cfg->FindElement("gps", true), withTag);
  EXPECT_EQ(root->GetChildIndex(withTag), -1);
  EXPECT_EQ(withTag->GetDepth(), 2);
}

TEST(Element, FindElementByPathDescendsComponentByComponent) {
  XMLDocument doc;
  XMLElement* root = doc.GetRoot();
  XMLElement* lang = root->AddElement("cfg")->AddElement("lang");
  // Components are split at backslashes and matched with case. The empty path gives the element
  // itself, and any missing component gives null.
  EXPECT_EQ(root->FindElementByPath("cfg\\lang"), lang);
  EXPECT_EQ(root->FindElementByPath(""), root);
  EXPECT_EQ(root->FindElementByPath("Cfg\\lang"), nullptr);
  EXPECT_EQ(root->FindElementByPath("cfg\\nothing"), nullptr);
  EXPECT_EQ(root->FindElementByPath("cfg\\lang\\deeper"), nullptr);
}

TEST(Element, AddRemoveDetachAndRemoveAll) {
  XMLDocument doc;
  XMLElement* root = doc.GetRoot();
  root->AddElement("a");
  XMLElement* b = root->AddElement("b");
  root->AddElement("c");
  // RemoveElement ignores an index past the end, and DetachElement gives null for one.
  root->RemoveElement(7);  // out of range: nothing
  EXPECT_EQ(root->GetChildCount(), 3u);
  root->RemoveElement(0);
  EXPECT_EQ(root->GetChild(0), b);
  // Detaching hands ownership to the caller and clears the parent. Adding the pointer back returns
  // the raw element and sets its new parent.
  std::unique_ptr<XMLElement> detached = root->DetachElement(0);
  EXPECT_EQ(detached.get(), b);
  EXPECT_EQ(detached->GetParent(), nullptr);
  EXPECT_EQ(root->DetachElement(5), nullptr);
  ASSERT_EQ(root->GetChildCount(), 1u);
  XMLElement* c = root->GetChild(0);
  EXPECT_EQ(c->AddElement(std::move(detached)), b);
  EXPECT_EQ(b->GetParent(), c);
  root->RemoveAllElements();
  EXPECT_EQ(root->GetChildCount(), 0u);
}

TEST(Element, DuplicateCopiesTheWholeSubtreeWithPositions) {
  xmltest::TempDir dir;
  XMLDocument doc(
      dir.Write("d.xml", "<?xml?><r><w n=\"a&amp;b\"><x/>one<!--c--><![CDATA[d]]><y k=\"v\"><z/></y></w></r>"));
  XMLElement* w = doc.GetRoot()->GetChild(0);
  XMLElement other(nullptr, "other");
  // The copy records the given parent but is not added to it. In the copy, each child's parent and
  // each content's owner point into the copy, and content positions are kept: one follows x, so it
  // is at 1.
  std::unique_ptr<XMLElement> copy = w->Duplicate(&other);
  EXPECT_EQ(copy->GetParent(), &other);
  EXPECT_EQ(other.GetChildCount(), 0u);
  EXPECT_EQ(xmltest::TreeDifference(copy.get(), w), "");
  EXPECT_EQ(copy->GetChild(1)->GetParent(), copy.get());
  EXPECT_EQ(copy->GetContents()[0]->GetOwner(), copy.get());
  EXPECT_EQ(copy->GetContents()[0]->GetPosition(), 1u);
  // Changing the copy leaves the original alone.
  copy->GetChild(1)->SetName("changed");
  EXPECT_EQ(w->GetChild(1)->GetName(), "y");
}

TEST(Attribute, FindAddRemoveAndTheStoredForm) {
  // Repeated attribute names are kept as separate attributes.
  XMLElement e(nullptr, "e a=\"1\" a=\"2\"");
  EXPECT_EQ(e.FindAttribute("a")->GetValue(), "1");  // the first of equal names
  EXPECT_EQ(e.FindAttribute("b"), nullptr);
  // A value given on creation is plain and is encoded when stored.
  XMLAttribute* b = e.FindAttribute("b", true, "x<y");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetValue(true), "x&lt;y");
  EXPECT_EQ(b->GetOwner(), &e);
  // AddAttribute gives the new attribute count, here 4. A bare & and < are encoded on storing, and
  // reading the plain value decodes the character reference.
  EXPECT_EQ(e.AddAttribute("c d", "&#65; & <"), 4u);
  XMLAttribute* c = e.GetAttribute(3);
  EXPECT_EQ(c->GetValue(true), "&#65; &amp; &lt;");  // & before # stays as it is
  EXPECT_EQ(c->GetValue(), "A & <");
  EXPECT_EQ(e.FindAttribute("c d"), c);
  c->SetValue("\"q\"");
  EXPECT_EQ(c->GetValue(true), "&quot;q&quot;");
  EXPECT_EQ(c->GetName(), "c d");
  // SetStoredValue takes the encoded form and leaves the name untouched.
  c->SetStoredValue("a very long value that does not fit a short string &amp; more");
  EXPECT_EQ(c->GetValue(), "a very long value that does not fit a short string & more");
  EXPECT_EQ(c->GetName(true), "c d");
  // Removing index 0 drops the first a, so the second one is then found. Index 9 is out of range
  // and ignored.
  e.RemoveAttribute(0);
  e.RemoveAttribute(9);
  EXPECT_EQ(e.GetAttributeCount(), 3u);
  EXPECT_EQ(e.FindAttribute("a")->GetValue(), "2");
  EXPECT_EQ(e.AddAttribute(std::make_unique<XMLAttribute>(nullptr, "z", "1")), 4u);
  EXPECT_EQ(e.GetAttribute(3)->GetOwner(), &e);
}

TEST(Attribute, NumbersReadAndWritten) {
  // A number is read from the text's leading part after blanks: " 12x" gives 12, a fraction is cut
  // to its integer part, and text without a number gives 0. GetUInt of -7 wraps modulo 2^32:
  // 4294967296 - 7 = 0xFFFFFFF9.
  struct Case {
    const char* text;
    int i;
    unsigned u;
    float f;
  } cases[] = {
      {"42", 42, 42, 42.f}, {"-7", -7, 0xFFFFFFF9u, -7.f}, {"3.75", 3, 3, 3.75f}, {"abc", 0, 0, 0.f},
      {"", 0, 0, 0.f},      {" 12x", 12, 12, 12.f},
  };
  XMLElement e(nullptr, "e");
  XMLAttribute* a = e.FindAttribute("v", true);
  for (const Case& c : cases) {
    a->SetValue(c.text);
    EXPECT_EQ(a->GetInt(), c.i) << c.text;
    EXPECT_EQ(a->GetUInt(), c.u) << c.text;
    EXPECT_FLOAT_EQ(a->GetFloat(), c.f) << c.text;
  }
  // SetFloat writes six decimals. 23.7 has no exact float, so it prints as 23.700001.
  a->SetFloat(23.7f);
  EXPECT_EQ(a->GetValue(), "23.700001");  // %f of the float
  a->SetFloat(-0.5f);
  EXPECT_EQ(a->GetValue(), "-0.500000");
}

TEST(Content, TextAndBytes) {
  XMLElement e(nullptr, "e");
  // The second argument is the index of the child that the text is written before. A true third
  // argument marks the text as already encoded.
  XMLContent* c = e.AddContent("a & b", 0);
  EXPECT_EQ(c->GetText(true), "a &amp; b");
  XMLContent* stored = e.AddContent("x &amp; y", 2, true);
  EXPECT_EQ(stored->GetText(), "x & y");
  EXPECT_EQ(stored->GetPosition(), 2u);
  const uint8_t bytes[] = {0, 1, 2, 0xFF, 'A'};
  c->SetText(bytes, sizeof bytes);
  EXPECT_EQ(c->GetText(), "AAEC/0E=");
  e.RemoveContent(0);
  EXPECT_EQ(e.GetContentCount(), 1u);
}

TEST(Document, RootFormatCompactValidityAndVersion) {
  XMLDocument doc;
  // A new document already has a root, so it is valid until the root is set to null.
  EXPECT_TRUE(doc.IsValid());
  auto root = std::make_unique<XMLElement>(nullptr, "main");
  XMLElement* r = root.get();
  for (int i = 0; i < 100; ++i) r->AddElement("w n=\"" + std::to_string(i) + "\"")->AddContent("t", 0);
  // SetRoot takes ownership of an element made on its own, and r keeps pointing at it.
  doc.SetRoot(std::move(root));
  EXPECT_EQ(doc.GetRoot(), r);
  std::string before = DocumentText(doc);
  doc.Compact();
  EXPECT_EQ(DocumentText(doc), before);
  // A document's SetFormat reaches every element already in the tree, down to the hundredth child.
  doc.SetFormat({.useSpaces = false, .indentCount = 3, .inlineSingleText = true});
  EXPECT_EQ(r->GetChild(99)->GetFormat().indentCount, 3u);
  EXPECT_TRUE(r->GetChild(0)->GetFormat().inlineSingleText);
  // An indent count above 50 is held at 50.
  r->SetFormat({.indentCount = 80});
  EXPECT_EQ(r->GetFormat().indentCount, 50u);
  doc.SetRoot(nullptr);
  EXPECT_FALSE(doc.IsValid());
  XMLVersionInfo v = XMLDocument::GetVersion();
  EXPECT_EQ(v.versionMajor, 1u);
  EXPECT_EQ(v.versionMinor, 0x60u);
  EXPECT_STREQ(v.date, "19-06-2010");
}

}  // namespace
}  // namespace norvane
