// Loads any bytes as a document file would be loaded, then writes, reloads and queries it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xml/parser.h"
#include "xml/read_text.h"
#include "xml/writer.h"
#include "xml/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = norvane::DocumentTextFromBytes(std::string(reinterpret_cast<const char*>(data), size));
  norvane::XMLDocument doc;
  doc.Clear();
  norvane::ParseDocumentText(doc, text);
  std::string written = norvane::DocumentText(doc);

  // what was written loads again without a fault
  norvane::XMLDocument again;
  again.Clear();
  norvane::ParseDocumentText(again, written);

  if (norvane::XMLElement* root = doc.GetRoot()) {
    std::vector<norvane::XMLElement*> out;
    root->GetAllDescendants("? == \"t*\" n != \"?a\" c >= 3", out);
    for (norvane::XMLElement* e : out) {
      for (const auto& a : e->GetAttributes()) (void)a->GetFloat();
      for (const auto& c : e->GetContents()) (void)c->GetText();
    }
    auto copy = root->Duplicate(nullptr);
    (void)copy->CountDescendants();
    doc.Compact();
  }
  return 0;
}
