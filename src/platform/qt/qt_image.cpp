/*
 * Decodes image files through Qt into QtImage objects, applying any orientation the file records,
 * and puts Qt's reason for an unreadable file into the error string.
 */
#include "platform/qt/qt_image.h"

#include <QImageReader>

#include "platform/qt/qt_convert.h"

namespace norvane {

std::unique_ptr<Image> QtImageStore::Load(const std::string& path, std::string& error) {
  QImageReader reader(ToQt(path));
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    error = "Cannot read the image " + path + ": " + FromQt(reader.errorString());
    return nullptr;
  }
  return std::make_unique<QtImage>(std::move(image));
}

}  // namespace norvane
