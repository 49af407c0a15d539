#include "xml/xml_document.h"

#include "xml/parser.h"
#include "xml/read_text.h"
#include "xml/save_file.h"

namespace norvane {

XMLDocument::XMLDocument() : storage_(XMLStorage::Create()) {
  header_.declaration = kDefaultDeclaration;
  root_ = EmptyRoot();
}

XMLDocument::XMLDocument(const std::string& fileName) : storage_(XMLStorage::Create()) {
  Load(fileName);
}
XMLDocument::XMLDocument(const std::u16string& fileName) : storage_(XMLStorage::Create()) {
  Load(fileName);
}
XMLDocument::~XMLDocument() {
  root_.reset();
  storage_->Release();
}

std::unique_ptr<XMLElement> XMLDocument::EmptyRoot() {
  void* memory = storage_->AllocateElement(sizeof(XMLElement));
  auto* root = new (memory) XMLElement(XMLElement::InStorage{}, storage_, nullptr, {});
  root->SetName("root");
  return std::unique_ptr<XMLElement>(root);
}

void XMLDocument::Clear() {
  status_ = LoadStatus::Loaded;
  textKind_ = TextKind::kNone;
  loadProblem_.clear();
  fileName_.clear();
  wideName_ = false;
  header_.declaration.clear();
  header_.comments.clear();
  root_.reset();
  // a fresh storage: what the old one holds goes with it (or with the last element detached
  // from it)
  storage_->Release();
  storage_ = XMLStorage::Create();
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
  std::string why;
  DocumentStream stream;
  DocumentFile::Outcome outcome = stream.Open(fileName, why);
  if (outcome == DocumentFile::Outcome::kRead) {
    if (ParseDocumentFile(*this, stream, why)) return;
    // a read error on the way: the document is unreadable as if it had failed at once
    Clear();
    fileName_ = fileName;
    wideName_ = wide;
    outcome = DocumentFile::Outcome::kUnreadable;
  }
  // a missing file is an empty document that a save will create; an unreadable one is left be
  header_.declaration = kDefaultDeclaration;
  root_ = EmptyRoot();
  if (outcome == DocumentFile::Outcome::kUnreadable) {
    status_ = LoadStatus::Unreadable;
    loadProblem_ = std::move(why);
    Detach();
  }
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
  if (!root_) return;
  root_->SetParent(nullptr);
  if (root_->Storage() == storage_ && root_->holdsReference_) {
    // back in its own document: the document keeps the storage alive
    root_->holdsReference_ = false;
    storage_->Release();
  }
}

bool XMLDocument::IsValid() const {
  return root_ != nullptr;
}

void XMLDocument::Compact() {
  header_.declaration.shrink_to_fit();
  header_.comments.shrink_to_fit();
  if (root_) root_->Compact();
}

void XMLDocument::SetFormat(const XMLFormat& format) {
  if (root_) root_->SetFormatDeep(format);
}

}  // namespace norvane
