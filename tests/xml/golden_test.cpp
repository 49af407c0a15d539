// Every file of the shared data folder (documents, and also logs and captures that are no XML at
// all) loads, saves and loads again exactly as the library did when the table in
// golden_data_files.txt was recorded: the same tree (by a walk over everything a caller can see),
// the same status and text kind, and the same saved bytes. NORVANE_RECORD_GOLDEN=<file> writes
// the table anew instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "xml/writer.h"
#include "xml_test_util.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

// FNV-1a over a sequence of texts, each ended by its length so that "ab"+"c" differs from "a"+"bc".
class Hash {
 public:
  void Add(std::string_view text) {
    for (char c : text) Byte(static_cast<uint8_t>(c));
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(text.size() >> (8 * i)));
  }
  void Add(uint64_t number) { Add(std::to_string(number)); }
  uint64_t Value() const { return value_; }

 private:
  void Byte(uint8_t b) {
    value_ ^= b;
    value_ *= 0x100000001B3ull;
  }
  uint64_t value_ = 0xCBF29CE484222325ull;
};

// A walk over what a caller sees of an element: stored and decoded names, attributes, texts with
// positions and owners, children with their parents.
void WalkElement(const XMLElement& e, Hash& h) {
  h.Add(e.GetName(true));
  h.Add(e.GetName());
  h.Add(static_cast<uint64_t>(e.GetDepth()));
  h.Add(e.GetAttributeCount());
  for (size_t i = 0; i < e.GetAttributeCount(); ++i) {
    const XMLAttribute* a = e.GetAttribute(i);
    h.Add(a->GetName(true));
    h.Add(a->GetValue(true));
    h.Add(a->GetValue());
    h.Add(a->GetOwner() == &e ? 1 : 0);
  }
  h.Add(e.GetContentCount());
  for (const auto& c : e.GetContents()) {
    h.Add(c->GetText(true));
    h.Add(c->GetText());
    h.Add(c->GetPosition());
    h.Add(c->GetOwner() == &e ? 1 : 0);
  }
  h.Add(e.GetComments().size());
  for (const auto& c : e.GetComments()) {
    h.Add(c->GetText());
    h.Add(c->GetPosition());
  }
  h.Add(e.GetCDatas().size());
  for (const auto& c : e.GetCDatas()) {
    h.Add(c->GetText());
    h.Add(c->GetPosition());
  }
  h.Add(e.GetChildCount());
  for (size_t i = 0; i < e.GetChildCount(); ++i) {
    const XMLElement* child = e.GetChild(i);
    h.Add(child->GetParent() == &e ? 1 : 0);
    WalkElement(*child, h);
  }
}

uint64_t WalkDocument(const XMLDocument& doc) {
  Hash h;
  h.Add(static_cast<uint64_t>(doc.GetStatus()));
  h.Add(static_cast<uint64_t>(doc.GetTextKind()));
  h.Add(doc.GetFileName().empty() ? 0 : 1);
  h.Add(doc.IsValid() ? 1 : 0);
  h.Add(doc.GetHeader().declaration);
  for (const auto& c : doc.GetHeader().comments) {
    h.Add(c->GetText());
    h.Add(c->GetPosition());
  }
  if (const XMLElement* root = doc.GetRoot()) {
    WalkElement(*root, h);
    std::vector<XMLElement*> all;
    h.Add(root->GetAllDescendants("", all));
    h.Add(root->CountDescendants());
  }
  return h.Value();
}

uint64_t BytesHash(const std::string& bytes) {
  Hash h;
  h.Add(bytes);
  return h.Value();
}

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// What one file gives: the tree of the load, the saved bytes, and the tree of their reload.
std::string Fingerprint(const fs::path& file, const xmltest::TempDir& dir) {
  XMLDocument doc(file.string());
  const uint64_t tree = WalkDocument(doc);
  const std::string saved = doc.GetRoot() ? DocumentText(doc) : std::string();
  std::string again = "-";
  if (doc.GetRoot()) {
    XMLDocument reloaded(dir.Write("reload.xml", saved));
    again = Hex(WalkDocument(reloaded));
    EXPECT_EQ(DocumentText(reloaded), saved) << file;  // the saved form is stable
  }
  return Hex(tree) + " " + Hex(BytesHash(saved)) + " " + std::to_string(saved.size()) + " " + again;
}

fs::path GoldenTable() {
  return fs::path(NORVANE_SOURCE_DIR) / "tests" / "xml" / "golden_data_files.txt";
}

TEST(GoldenDataFiles, LoadSaveAndReloadGiveWhatTheyGaveWhenRecorded) {
  const fs::path data = xmltest::DataDir();
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 40u);
  xmltest::TempDir dir;
  std::map<std::string, std::string> now;
  for (const fs::path& file : files) now[fs::relative(file, data).generic_string()] = Fingerprint(file, dir);

  if (const char* record = std::getenv("NORVANE_RECORD_GOLDEN"); record && *record) {
    std::ofstream out(record, std::ios::binary);
    for (const auto& [name, print] : now) out << name << ' ' << print << '\n';
    GTEST_SKIP() << "recorded " << now.size() << " files into " << record;
  }
  std::ifstream in(GoldenTable(), std::ios::binary);
  ASSERT_TRUE(in) << GoldenTable();
  std::map<std::string, std::string> recorded;
  std::string line;
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    if (space != std::string::npos) recorded[line.substr(0, space)] = line.substr(space + 1);
  }
  ASSERT_GE(recorded.size(), 40u);
  for (const auto& [name, print] : recorded) {
    auto found = now.find(name);
    if (found == now.end()) continue;  // a file that left the shared folder
    EXPECT_EQ(found->second, print) << name;
  }
}

}  // namespace
}  // namespace norvane
