#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane {

// Result of the last load.
enum class LoadStatus {
  Loaded = 0,    // read as it stands (a missing file also loads, as an empty document)
  Repaired = 1,  // no declaration or no element: the document is detached from its file
  Broken = 2,    // an opening tag without its closing tag; the tree holds what came before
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

  // Writes the document as UTF-8 with CR LF line ends to its own file, or to the named one.
  // The text goes to a temporary file beside the target that then replaces it, so the old file
  // stays whole when anything fails. Returns false, leaving the disk as it was, when there is no
  // name or the file cannot be written.
  bool Save();
  bool Save(const std::string& fileName);

  XMLElement* GetRoot() const { return root_.get(); }
  // Deletes the old root and adopts the new one (its parent pointer becomes null).
  void SetRoot(std::unique_ptr<XMLElement> root);
  LoadStatus GetStatus() const { return status_; }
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
  void Detach() { fileName_.clear(); }

 private:
  void LoadFrom(const std::string& fileName, bool wide);

  LoadStatus status_ = LoadStatus::Loaded;
  std::string fileName_;
  bool wideName_ = false;
  XMLHeader header_;
  std::unique_ptr<XMLElement> root_;
};

}  // namespace norvane
