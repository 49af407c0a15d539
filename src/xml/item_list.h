#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "xml/storage.h"

namespace norvane {

// A handle on an item of a list of the tree (an element, attribute, content, comment or CDATA
// section): it reads like the owning pointer the list holds (`->`, `*`, `get()`).
template <typename T>
class ItemRef {
 public:
  ItemRef() = default;
  explicit ItemRef(T* item) : item_(item) {}
  T* get() const { return item_; }
  T* operator->() const { return item_; }
  T& operator*() const { return *item_; }
  explicit operator bool() const { return item_ != nullptr; }
  bool operator==(const ItemRef&) const = default;
  bool operator==(const T* other) const { return item_ == other; }

 private:
  T* item_ = nullptr;
};

// A read-only view of a list of the tree in its order: an optional first item held inline by the
// element (its first text content) followed by an array of pointers.
template <typename T>
class ItemRange {
 public:
  ItemRange() = default;
  ItemRange(T* first, T* const* rest, size_t restCount) : first_(first), rest_(rest), restCount_(restCount) {}

  size_t size() const { return (first_ ? 1 : 0) + restCount_; }
  bool empty() const { return size() == 0; }
  ItemRef<T> operator[](size_t index) const {
    if (first_) {
      if (index == 0) return ItemRef<T>(first_);
      --index;
    }
    return ItemRef<T>(rest_[index]);
  }
  ItemRef<T> front() const { return (*this)[0]; }
  ItemRef<T> back() const { return (*this)[size() - 1]; }

  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = ItemRef<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ItemRef<T>;
    iterator() = default;
    iterator(const ItemRange& range, size_t index) : first_(range.first_), rest_(range.rest_), index_(index) {}
    ItemRef<T> operator*() const { return At(index_); }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++index_;
      return old;
    }
    iterator& operator--() {
      --index_;
      return *this;
    }
    iterator& operator+=(difference_type n) {
      index_ += static_cast<size_t>(n);
      return *this;
    }
    iterator operator+(difference_type n) const {
      iterator moved = *this;
      moved.index_ += static_cast<size_t>(n);
      return moved;
    }
    iterator operator-(difference_type n) const {
      iterator moved = *this;
      moved.index_ -= static_cast<size_t>(n);
      return moved;
    }
    difference_type operator-(const iterator& other) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    ItemRef<T> operator[](difference_type n) const { return At(index_ + static_cast<size_t>(n)); }
    bool operator==(const iterator& other) const { return index_ == other.index_; }
    auto operator<=>(const iterator& other) const { return index_ <=> other.index_; }

   private:
    ItemRef<T> At(size_t index) const {
      if (first_) {
        if (index == 0) return ItemRef<T>(first_);
        --index;
      }
      return ItemRef<T>(rest_[index]);
    }
    // the view itself, so that an iterator outlives the range object it came from
    T* first_ = nullptr;
    T* const* rest_ = nullptr;
    size_t index_ = 0;
  };
  iterator begin() const { return iterator(*this, 0); }
  iterator end() const { return iterator(*this, size()); }

 private:
  T* first_ = nullptr;
  T* const* rest_ = nullptr;
  size_t restCount_ = 0;
};

// The array of item pointers an element holds: in its document's storage, or on the heap for an
// element made on its own. The element says which (storage null: the heap) on every change.
// The capacity is not kept: an array always has room for the next power of two of its count, so
// it is full when the count is zero or a power of two (after removals it may have more room than
// that; it is then grown a little early).
#pragma pack(push, 4)
template <typename T>
struct ItemList {
  T** items = nullptr;
  uint32_t count = 0;

  ItemRange<T> Range() const { return ItemRange<T>(nullptr, items, count); }
  T* operator[](size_t index) const { return items[index]; }

  static size_t RoomFor(size_t count) { return count <= 1 ? count : size_t{1} << (64 - __builtin_clzll(count - 1)); }

  // Replaces the list with a copy of n pointers.
  void Fill(T* const* from, size_t n, XMLStorage* storage) {
    T** made = Make(RoomFor(n), storage);
    if (n) std::memcpy(made, from, n * sizeof(T*));
    Free(storage);
    items = made;
    count = static_cast<uint32_t>(n);
  }
  void Append(T* item, XMLStorage* storage) {
    if ((count & (count - 1)) == 0) {  // full: zero or a power of two
      T** grown = Make(count ? size_t{count} * 2 : 1, storage);
      if (count) std::memcpy(grown, items, count * sizeof(T*));
      if (!storage) delete[] items;
      items = grown;
    }
    items[count++] = item;
  }
  // Takes the item out and closes the gap.
  T* Take(size_t index) {
    T* item = items[index];
    std::memmove(items + index, items + index + 1, (count - index - 1) * sizeof(T*));
    --count;
    return item;
  }
  // Gives the spare room beyond the next power of two back (on the heap; a storage array stays).
  void Shrink(XMLStorage* storage) {
    if (storage) return;
    Fill(items, count, storage);
  }
  // Frees a heap array.
  void Free(XMLStorage* storage) {
    if (!storage) delete[] items;
    items = nullptr;
    count = 0;
  }

 private:
  static T** Make(size_t n, XMLStorage* storage) {
    if (n == 0) return nullptr;
    return storage ? static_cast<T**>(storage->Allocate(n * sizeof(T*), alignof(T*))) : new T*[n];
  }
};
#pragma pack(pop)

}  // namespace norvane
