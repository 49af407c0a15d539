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
    iterator(const ItemRange* range, size_t index) : range_(range), index_(index) {}
    ItemRef<T> operator*() const { return (*range_)[index_]; }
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
    iterator operator+(difference_type n) const { return iterator(range_, index_ + static_cast<size_t>(n)); }
    difference_type operator-(const iterator& other) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    ItemRef<T> operator[](difference_type n) const { return (*range_)[index_ + static_cast<size_t>(n)]; }
    bool operator==(const iterator& other) const { return index_ == other.index_; }
    auto operator<=>(const iterator& other) const { return index_ <=> other.index_; }

   private:
    const ItemRange* range_ = nullptr;
    size_t index_ = 0;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

 private:
  T* first_ = nullptr;
  T* const* rest_ = nullptr;
  size_t restCount_ = 0;
};

// The array of item pointers an element holds: in its document's storage, or on the heap for an
// element made on its own. The element says which (storage null: the heap) on every change.
template <typename T>
struct ItemList {
  T** items = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;

  ItemRange<T> Range() const { return ItemRange<T>(nullptr, items, count); }
  T* operator[](size_t index) const { return items[index]; }

  void Reserve(size_t wanted, XMLStorage* storage) {
    if (wanted <= capacity) return;
    T** grown = storage ? static_cast<T**>(storage->Allocate(wanted * sizeof(T*), alignof(T*))) : new T*[wanted];
    if (count) std::memcpy(grown, items, count * sizeof(T*));
    if (!storage) delete[] items;
    items = grown;
    capacity = static_cast<uint32_t>(wanted);
  }
  void Append(T* item, XMLStorage* storage) {
    if (count == capacity) Reserve(capacity < 4 ? 4 : size_t{capacity} * 2, storage);
    items[count++] = item;
  }
  // Takes the item out and closes the gap.
  T* Take(size_t index) {
    T* item = items[index];
    std::memmove(items + index, items + index + 1, (count - index - 1) * sizeof(T*));
    --count;
    return item;
  }
  // Gives the spare capacity back (on the heap; a storage array keeps its room).
  void Shrink(XMLStorage* storage) {
    if (storage || count == capacity) return;
    T** exact = count ? new T*[count] : nullptr;
    if (count) std::memcpy(exact, items, count * sizeof(T*));
    delete[] items;
    items = exact;
    capacity = count;
  }
  // Frees a heap array.
  void Free(XMLStorage* storage) {
    if (!storage) delete[] items;
    items = nullptr;
    count = capacity = 0;
  }
};

}  // namespace norvane
