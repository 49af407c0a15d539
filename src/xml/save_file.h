#pragma once

#include <string>

namespace norvane {

class XMLDocument;

// Writes the document to the file through a temporary file beside it that then replaces it
// (a symbolic link is followed, and the file keeps its permissions). On any failure the
// temporary file is removed, the old file is untouched and the result is false.
bool SaveDocumentFile(const XMLDocument& document, const std::string& fileName);

}  // namespace norvane
