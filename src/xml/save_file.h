#pragma once

#include <string>

namespace norvane {

class XMLDocument;

// Writes the document to the file with the atomic save of files/atomic_save.h (a temporary file
// in the target's folder that then replaces it; the user's own links followed; a read-only file
// left as it is; the old mode kept, a new file 0600). On any failure the old file is untouched,
// the result is false and `why` (when given) receives a sentence naming the file.
bool SaveDocumentFile(const XMLDocument& document, const std::string& fileName, std::string* why = nullptr);

}  // namespace norvane
