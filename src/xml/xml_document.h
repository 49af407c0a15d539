#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/storage.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

class DocumentStream;

// Result of the last load.
enum class LoadStatus {
  Loaded = 0,    // read as it stands (a missing file also loads, as an empty document)
  Repaired = 1,  // no declaration or no element: the document is detached from its file
  Broken = 2,    // an opening tag without its closing tag; the tree holds what came before
  // The name is no regular file (a folder, a FIFO, a device), the file is larger than
  // kMaxDocumentBytes, or it cannot be read. Nothing waits on it: the document is empty (root
  // "root") and detached, so a save without a name never writes over what is there;
  // GetLoadProblem says why.
  Unreadable = 3,
};

// What the text of the last load was, for callers that keep the user's file when it is not a
// document at all.
enum class TextKind {
  kNone,    // nothing was read: the file is missing or unreadable
  kBlank,   // an empty file, or nothing but white space
  kXml,     // markup with at least one element
  kNotXml,  // text without any element, or bytes that XML never holds (control characters)
};

// The declaration line and the comments outside the root (position 0 before it, 1 after it).
struct XMLHeader {
  std::string declaration;
  std::vector<std::unique_ptr<XMLComment>> comments;
};

// The declaration every saved document starts with, and that an empty document gets.
inline constexpr std::string_view kDefaultDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";

struct XMLVersionInfo {
  unsigned versionMajor;
  unsigned versionMinor;
  const char* date;
};

// One open XML file: a header and a single root element. Loading never fails; see LoadStatus.
class XMLDocument {
 public:
  // An empty document (default declaration, root "root") bound to no file.
  XMLDocument();
  // Loads the file (an 8-bit UTF-8 name, or a UTF-16 one).
  explicit XMLDocument(const std::string& fileName);
  explicit XMLDocument(const std::u16string& fileName);
  ~XMLDocument();
  XMLDocument(const XMLDocument&) = delete;
  XMLDocument& operator=(const XMLDocument&) = delete;

  // Clears the document and loads the file into it.
  void Load(const std::string& fileName);
  void Load(const std::u16string& fileName);

  // Writes the document as UTF-8 with CR LF line ends to its own file, or to the named one,
  // through the atomic save of files/atomic_save.h: the old file stays whole when anything fails,
  // a read-only file is not replaced, the file keeps its mode (a new one is 0600), and only the
  // user's own links are followed. Returns false, leaving the disk as it was, when there is no
  // name, no root, or the file cannot be written; `why` (when given) then receives a sentence
  // naming the file.
  bool Save();
  bool Save(const std::string& fileName, std::string* why = nullptr);

  XMLElement* GetRoot() const { return root_.get(); }
  // Deletes the old root and adopts the new one (its parent pointer becomes null).
  void SetRoot(std::unique_ptr<XMLElement> root);
  LoadStatus GetStatus() const { return status_; }
  TextKind GetTextKind() const { return textKind_; }
  // Why the last load was Unreadable (a sentence naming the file); empty otherwise.
  const std::string& GetLoadProblem() const { return loadProblem_; }
  XMLHeader& GetHeader() { return header_; }
  const XMLHeader& GetHeader() const { return header_; }
  const std::string& GetFileName() const { return fileName_; }
  bool IsWideName() const { return wideName_; }

  // True when the header and the root exist (every text of the tree always exists).
  bool IsValid() const;
  // Shrinks every list's spare capacity; no visible effect.
  void Compact();
  // Copies the format into the root and every element below it that exists now.
  void SetFormat(const XMLFormat& format);

  static XMLVersionInfo GetVersion() { return {1, 0x60, "19-06-2010"}; }

  // Used by the loader: replaces everything with the parse of the text (see parser.h).
  void Clear();
  void SetStatus(LoadStatus status) { status_ = status; }
  void SetTextKind(TextKind kind) { textKind_ = kind; }
  void Detach() { fileName_.clear(); }

 private:
  friend void ParseStoredText(XMLDocument& document, std::string_view text);
  friend void ParseDocumentText(XMLDocument& document, std::string_view text);
  friend void ParseDocumentStream(XMLDocument& document, DocumentStream& stream);
  friend bool ParseDocumentFile(XMLDocument& document, DocumentStream& stream, std::string& why);
  void LoadFrom(const std::string& fileName, bool wide);
  // An empty root named "root" in the document's storage.
  std::unique_ptr<XMLElement> EmptyRoot();

  LoadStatus status_ = LoadStatus::Loaded;
  TextKind textKind_ = TextKind::kNone;
  std::string loadProblem_;
  std::string fileName_;
  bool wideName_ = false;
  XMLHeader header_;
  // the memory of the tree and the text it was read from; outlives root_
  XMLStorage* storage_;
  std::unique_ptr<XMLElement> root_;
};

}  // namespace norvane
