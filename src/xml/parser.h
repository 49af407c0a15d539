#pragma once

#include <string>
#include <string_view>

namespace norvane {

class XMLDocument;
class DocumentStream;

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

// The same over a stream whose first piece holds the declaration (DocumentStream::StartInPieces
// said yes): the tree is built as the pieces come, with what it keeps copied into the document's
// storage.
void ParseDocumentStream(XMLDocument& document, DocumentStream& stream);

// The loader's steps after the stream was opened: the text parsed in pieces when it can be (see
// DocumentStream::StartInPieces), else read whole into the document's storage and parsed there.
// Gives false, with `why` a sentence naming the file, when reading failed; the document then holds
// whatever came before and the caller makes it Unreadable. Called on the thread that loads the
// document, which owns both.
bool ParseDocumentFile(XMLDocument& document, DocumentStream& stream, std::string& why);

}  // namespace norvane
