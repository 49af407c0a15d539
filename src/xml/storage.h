#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace norvane {

// memcpy for the short texts of a tree (names, numbers, times) without a call: two copies of 8
// (or 4) bytes that overlap in the middle.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// The memory of one document: its texts (copied from the file as it is read, or the whole text
// of a file read whole, whose slices they then are) and large blocks from which its elements,
// attributes, contents and lists are cut one after the other. Nothing is freed one by one: the
// blocks go when the document and every element detached from it are gone (a reference count).
// Blocks grow from 8 KB to 2 MB (small last blocks: their pages count as used memory); from 1 MB
// on they are mapped with their pages made at once. Texts have blocks of their own, so that no
// padding falls between them.
//
// A storage belongs to one document; like the document it is used from one thread at a time.
// Only the reference count may change from another thread (an element detached from the document
// and deleted there).
class XMLStorage {
 public:
  // A new storage with one reference (the document's).
  static XMLStorage* Create();
  void AddRef() { references_.fetch_add(1, std::memory_order_relaxed); }
  // Drops a reference; the last one frees the storage.
  void Release();

  // Uninitialised memory that lives as long as the storage.
  void* Allocate(size_t size, size_t align = alignof(std::max_align_t)) { return pieces_.Allocate(*this, size, align); }
  template <typename T, typename... Args>
  T* New(Args&&... args) {
    return new (Allocate(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
  }
  // Memory for one element (`size` a multiple of 8). Elements are cut from segments of
  // kElementSegment bytes, aligned to their size, whose first word names this storage: an
  // element finds its storage from its own address (OfElement) instead of keeping a pointer.
  static constexpr size_t kElementSegment = size_t{64} << 10;
  void* AllocateElement(size_t size);
  static XMLStorage* OfElement(const void* element) {
    const uintptr_t segment = reinterpret_cast<uintptr_t>(element) & ~(uintptr_t{kElementSegment} - 1);
    return *reinterpret_cast<XMLStorage* const*>(segment);
  }

  // A copy of the text in the storage (not NUL-terminated).
  const char* Copy(std::string_view text) {
    if (text.empty()) return nullptr;
    // texts have blocks of their own: no padding between them and the aligned pieces
    char* copy = static_cast<char*>(bytes_.Allocate(*this, text.size(), 1));
    CopyBytes(copy, text.data(), text.size());
    return copy;
  }

  // A buffer of `size` bytes (plus one for a terminating NUL) for the text of the document,
  // kept with the storage. The bytes are not cleared.
  char* TextBuffer(size_t size);

  // Gives back the whole pages between the two places of a TextBuffer (its memory reads as zeros
  // afterwards; writing there takes pages again). Does nothing for a small buffer.
  void DropPages(const char* from, const char* to);

  // Counts an element from elsewhere (made on the heap or in another storage) that an element
  // of this storage adopted. While none was adopted, deleting an element of this storage needs
  // no walk over its subtree: nothing in it owns memory of its own.
  void NoteForeign() { ++foreign_; }
  bool HasForeign() const { return foreign_ != 0; }

 private:
  XMLStorage() = default;
  ~XMLStorage();
  // A bump allocator over blocks that grow from 8 KB to 2 MB.
  struct Region {
    char* next = nullptr;
    char* end = nullptr;
    size_t nextBlockSize = 8 << 10;
    void* Allocate(XMLStorage& storage, size_t size, size_t align) {
      uintptr_t at = (reinterpret_cast<uintptr_t>(next) + (align - 1)) & ~(uintptr_t{align} - 1);
      if (at + size > reinterpret_cast<uintptr_t>(end)) return storage.AllocateSlow(*this, size, align);
      next = reinterpret_cast<char*>(at + size);
      return reinterpret_cast<void*>(at);
    }
  };
  void* AllocateSlow(Region& region, size_t size, size_t align);
  // A block of at least `size` bytes: malloc below 1 MB, else a mapping made whole at once.
  char* Map(size_t size);
  // The same at an address aligned to `align` (a power of two, a multiple of the page size).
  char* MapAligned(size_t size, size_t align);

  struct Block {
    void* memory;
    size_t size;
    bool mapped;
  };
  Region pieces_;                // elements' parts, lists, attributes, text items
  Region bytes_;                 // texts
  char* elementNext_ = nullptr;  // in the current element chunk, past the last element
  char* elementEnd_ = nullptr;
  size_t nextElementChunk_ = kElementSegment;
  std::vector<Block> blocks_;
  size_t foreign_ = 0;
  std::atomic<size_t> references_{1};
};

// A text of the tree: a slice of the document's text or of its storage, or (for an element or
// item made on the heap) a heap copy that its holder frees.
// Packed to 12 bytes, with one bit spare for its holder (a million-point track holds millions).
#pragma pack(push, 4)
struct XMLTextSlot {
  const char* data = nullptr;
  uint32_t size : 31 = 0;
  uint32_t mark : 1 = 0;  // the holder's own bit, kept by every assignment
  std::string_view View() const { return {data, size}; }
};
#pragma pack(pop)
static_assert(sizeof(XMLTextSlot) == 12);

// Heap slots: the holder owns the bytes.
void AssignHeapText(XMLTextSlot& slot, std::string_view text);
void FreeHeapText(XMLTextSlot& slot);
// Storage slots: written over in place when the new text fits (every slot's bytes are its own),
// else copied into the storage.
void AssignStorageText(XMLTextSlot& slot, XMLStorage& storage, std::string_view text);

}  // namespace norvane
