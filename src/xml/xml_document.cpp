#include "xml/xml_document.h"

#include "xml/parser.h"
#include "xml/read_text.h"
#include "xml/save_file.h"

namespace norvane {

XMLDocument::XMLDocument() {
  header_.declaration = kDefaultDeclaration;
  root_ = std::make_unique<XMLElement>(nullptr, "root");
}

XMLDocument::XMLDocument(const std::string& fileName) {
  Load(fileName);
}
XMLDocument::XMLDocument(const std::u16string& fileName) {
  Load(fileName);
}
XMLDocument::~XMLDocument() = default;

void XMLDocument::Clear() {
  status_ = LoadStatus::Loaded;
  textKind_ = TextKind::kNone;
  loadProblem_.clear();
  fileName_.clear();
  wideName_ = false;
  header_.declaration.clear();
  header_.comments.clear();
  root_.reset();
}

void XMLDocument::Load(const std::string& fileName) {
  LoadFrom(fileName, false);
}
void XMLDocument::Load(const std::u16string& fileName) {
  LoadFrom(Utf16ToUtf8(fileName), true);
}

void XMLDocument::LoadFrom(const std::string& fileName, bool wide) {
  Clear();
  fileName_ = fileName;
  wideName_ = wide;
  DocumentFile file = ReadDocumentFile(fileName);
  if (file.outcome != DocumentFile::Outcome::kRead) {
    // a missing file is an empty document that a save will create; an unreadable one is left be
    header_.declaration = kDefaultDeclaration;
    root_ = std::make_unique<XMLElement>(nullptr, "root");
    if (file.outcome == DocumentFile::Outcome::kUnreadable) {
      status_ = LoadStatus::Unreadable;
      loadProblem_ = std::move(file.why);
      Detach();
    }
    return;
  }
  ParseDocumentText(*this, file.text);
}

// A document without a root (a Broken load that failed at its first element) is not written:
// the file would lose everything and read back as an empty, repaired document.
bool XMLDocument::Save() {
  return root_ && SaveDocumentFile(*this, fileName_);
}
bool XMLDocument::Save(const std::string& fileName, std::string* why) {
  if (!root_) {
    if (why) *why = "The document " + fileName + " has no root element to save.";
    return false;
  }
  return SaveDocumentFile(*this, fileName, why);
}

void XMLDocument::SetRoot(std::unique_ptr<XMLElement> root) {
  root_ = std::move(root);
  if (root_) root_->SetParent(nullptr);
}

bool XMLDocument::IsValid() const {
  return root_ != nullptr;
}

void XMLDocument::Compact() {
  header_.declaration.shrink_to_fit();
  header_.comments.shrink_to_fit();
  for (auto& c : header_.comments) c->Compact();
  if (root_) root_->Compact();
}

void XMLDocument::SetFormat(const XMLFormat& format) {
  if (root_) root_->SetFormatDeep(format);
}

}  // namespace norvane
