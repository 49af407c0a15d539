#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/image_store.h"

namespace norvane {

// An image the Qt canvas draws: a decoded QImage.
class QtImage : public Image {
 public:
  explicit QtImage(QImage image) : image_(std::move(image)) {}
  Size GetSize() const override { return {image_.width(), image_.height()}; }
  const QImage& Get() const { return image_; }

 private:
  QImage image_;
};

// Loads PNG, JPEG and GIF files (whatever Qt's image readers take).
class QtImageStore : public ImageStore {
 public:
  std::unique_ptr<Image> Load(const std::string& path, std::string& error) override;
};

}  // namespace norvane
