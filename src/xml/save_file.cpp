/*
 * Saves a document by giving the atomic save a callback that writes it through WriteDocument into
 * the sink.
 */
#include "xml/save_file.h"

#include "files/atomic_save.h"
#include "xml/writer.h"

namespace norvane {

bool SaveDocumentFile(const XMLDocument& document, const std::string& fileName, std::string* why) {
  files::SaveResult result = files::SaveAtomically(
      fileName, [&document](const files::ByteSink& sink) { return WriteDocument(document, sink); });
  if (!result.ok && why) *why = result.why;
  return result.ok;
}

}  // namespace norvane
