#pragma once

#include <string_view>

namespace norvane {

class XMLDocument;

// Elements nested deeper than this make the document Broken: the tree code recurses over the
// levels, and no real document comes near it.
inline constexpr size_t kMaxNestingDepth = 2048;

// Builds the document from the text of a file that was read (the steps after reading: the
// declaration, the root, the status). The caller has cleared the document. The text is copied
// into the document's storage.
void ParseDocumentText(XMLDocument& document, std::string_view text);

// The same over a text that already lives in the document's storage (XMLStorage::TextBuffer):
// the tree is built over it without a copy.
void ParseStoredText(XMLDocument& document, std::string_view text);

}  // namespace norvane
