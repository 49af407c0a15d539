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
  std::optional<std::string> text = ReadDocumentText(fileName);
  if (!text) {
    // a missing or unreadable file is an empty document that a save will create
    header_.declaration = kDefaultDeclaration;
    root_ = std::make_unique<XMLElement>(nullptr, "root");
    return;
  }
  ParseDocumentText(*this, *text);
}

bool XMLDocument::Save() {
  return SaveDocumentFile(*this, fileName_);
}
bool XMLDocument::Save(const std::string& fileName) {
  return SaveDocumentFile(*this, fileName);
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
