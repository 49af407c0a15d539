#pragma once

namespace norvane {

// The mark a view shows to tell that it is being repainted: it changes between a slash and a
// backslash on every repaint. Each view keeps its own for the whole run.
class LivenessMark {
 public:
  explicit LivenessMark(char first = '/') : next_(first == '\\' ? '\\' : '/') {}
  // The mark of this repaint; the next call gives the other one.
  char Next() {
    const char mark = next_;
    next_ = mark == '/' ? '\\' : '/';
    return mark;
  }

 private:
  char next_;
};

}  // namespace norvane
