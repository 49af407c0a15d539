#pragma once

#include <string_view>

namespace norvane {

class XMLDocument;

// Elements nested deeper than this make the document Broken: the tree code recurses over the
// levels, and no real document comes near it.
inline constexpr size_t kMaxNestingDepth = 2048;

// Builds the document from the text of a file that was read (the steps after reading: the
// declaration, the root, the status). The caller has cleared the document.
void ParseDocumentText(XMLDocument& document, std::string_view text);

}  // namespace norvane
