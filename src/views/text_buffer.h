#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvane {

// The text of one painted item, built in place. Painters keep one buffer and clear it for every
// text, so that a repaint allocates nothing once the buffer has grown to its working size (it
// starts with room for any single line the views write). Numbers never depend on the process
// locale: the decimal separator is always a point.
class TextBuffer {
 public:
  static constexpr size_t kStartCapacity = 256;

  TextBuffer() { text_.reserve(kStartCapacity); }

  TextBuffer& Clear() {
    text_.clear();
    return *this;
  }
  TextBuffer& Add(std::string_view s) {
    text_.append(s);
    return *this;
  }
  TextBuffer& Add(char c) {
    text_.push_back(c);
    return *this;
  }
  // "%u"
  TextBuffer& Unsigned(uint64_t value);
  // "%0Nu": at least `width` digits.
  TextBuffer& Padded(uint64_t value, int width);
  // "%.Nf", correctly rounded like printf.
  TextBuffer& Fixed(double value, int decimals);
  // "%u" of a value truncated towards zero; a negative value keeps its minus sign, one beyond
  // the 64-bit range is clamped, a NaN reads 0.
  TextBuffer& Truncated(double value);

  const std::string& Str() const { return text_; }
  size_t Capacity() const { return text_.capacity(); }

 private:
  std::string text_;
};

}  // namespace norvane
