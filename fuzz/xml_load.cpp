// Loads any bytes as a document file would be loaded, then writes, reloads and queries it. The
// bytes are also loaded from a file through the loader's window, as small as a few bytes, which
// must give the document the parse of the whole text gives.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

  // one file for the run, removed at its end
  static const struct TempFile {
    std::string path = "/tmp/norvane_fuzz_xml_load_" + std::to_string(::getpid()) + ".xml";
    ~TempFile() { std::remove(path.c_str()); }
  } temp;
  const std::string& path = temp.path;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    const bool complete = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) == 0 && complete) {
      norvane::XMLDocument streamed;
      streamed.Clear();
      norvane::DocumentStream stream(size ? data[0] % 40 + 1 : 1);
      std::string why;
      if (stream.Open(path, why) == norvane::DocumentFile::Outcome::kRead &&
          norvane::ParseDocumentFile(streamed, stream, why)) {
        if (streamed.GetStatus() != doc.GetStatus() || streamed.GetTextKind() != doc.GetTextKind() ||
            streamed.GetHeader().declaration != doc.GetHeader().declaration ||
            streamed.GetHeader().comments.size() != doc.GetHeader().comments.size() ||
            (streamed.GetRoot() == nullptr) != (doc.GetRoot() == nullptr) ||
            (doc.GetRoot() && norvane::DocumentText(streamed) != written)) {
          __builtin_trap();  // the window changed the document
        }
      }
    }
  }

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
