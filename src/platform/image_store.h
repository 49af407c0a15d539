#pragma once

#include <memory>
#include <string>

#include "platform/canvas.h"

namespace norvane {

// Makes the images a canvas draws from image files (PNG, JPEG, GIF). Any thread; each call stands
// alone.
class ImageStore {
 public:
  virtual ~ImageStore() = default;
  // Null, with a reason the user can read, when the file is missing or not an image.
  virtual std::unique_ptr<Image> Load(const std::string& path, std::string& error) = 0;
};

}  // namespace norvane
