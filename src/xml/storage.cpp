#include "xml/storage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace norvane {

namespace {
constexpr size_t kPage = 4096;
constexpr size_t kLargestBlock = size_t{2} << 20;
constexpr size_t kMappedFrom = size_t{1} << 20;
}  // namespace

XMLStorage* XMLStorage::Create() {
  return new XMLStorage();
}

void XMLStorage::Release() {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

XMLStorage::~XMLStorage() {
  for (const Block& b : blocks_) {
    if (b.mapped) {
      ::munmap(b.memory, b.size);
    } else {
      std::free(b.memory);
    }
  }
}

char* XMLStorage::Map(size_t size) {
  if (size < kMappedFrom) {
    void* memory = std::malloc(size);
    if (!memory) throw std::bad_alloc();
    blocks_.push_back({memory, size, false});
    return static_cast<char*>(memory);
  }
  size = (size + kPage - 1) & ~(kPage - 1);
  // The pages are made at once (MAP_POPULATE) rather than one fault at a time: a block is filled
  // from end to end. Huge pages (MADV_HUGEPAGE) were measured slower on the build machine: with
  // the kernel's defrag on "madvise" it compacts memory on each fault.
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  blocks_.push_back({memory, size, true});
  return static_cast<char*>(memory);
}

void* XMLStorage::AllocateSlow(Region& region, size_t size, size_t align) {
  if (size + align > region.nextBlockSize / 4 && size + align > 4096) {
    // a large piece (a long text, a list of many children) gets a block of its own, so that the
    // current block goes on being filled
    char* block = Map(size + align);
    uintptr_t at = (reinterpret_cast<uintptr_t>(block) + (align - 1)) & ~(uintptr_t{align} - 1);
    return reinterpret_cast<void*>(at);
  }
  size_t blockSize = region.nextBlockSize;
  if (region.nextBlockSize < kLargestBlock) region.nextBlockSize *= 2;
  region.next = Map(blockSize);
  region.end = region.next + blockSize;
  return region.Allocate(*this, size, align);
}

char* XMLStorage::MapAligned(size_t size, size_t align) {
  if (size < kMappedFrom) {
    const uintptr_t memory = reinterpret_cast<uintptr_t>(Map(size + align));
    return reinterpret_cast<char*>((memory + align - 1) & ~(uintptr_t{align} - 1));
  }
  // the address range is taken with room for the alignment, and only the aligned part is made:
  // the rest is given back at once (made with the block, it would count as used memory)
  size = (size + kPage - 1) & ~(kPage - 1);
  void* reserved = ::mmap(nullptr, size + align, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(reserved);
  const uintptr_t aligned = (start + align - 1) & ~(uintptr_t{align} - 1);
  void* memory = ::mmap(reinterpret_cast<void*>(aligned), size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) {
    ::munmap(reserved, size + align);
    throw std::bad_alloc();
  }
  if (aligned > start) ::munmap(reserved, aligned - start);
  if (start + align > aligned) ::munmap(reinterpret_cast<void*>(aligned + size), start + align - aligned);
  blocks_.push_back({memory, size, true});
  return static_cast<char*>(memory);
}

void* XMLStorage::AllocateElement(size_t size) {
  uintptr_t at = reinterpret_cast<uintptr_t>(elementNext_);
  const uintptr_t segmentEnd = (at & ~(uintptr_t{kElementSegment} - 1)) + kElementSegment;
  if (!elementNext_ || at + size > segmentEnd) {
    if (elementNext_ && segmentEnd < reinterpret_cast<uintptr_t>(elementEnd_)) {
      at = segmentEnd;  // the next segment of the chunk
    } else {
      // a new chunk of whole segments, aligned to a segment (chunks grow to kLargestBlock)
      const size_t chunk = nextElementChunk_;
      if (nextElementChunk_ < kLargestBlock) nextElementChunk_ *= 2;
      at = reinterpret_cast<uintptr_t>(MapAligned(chunk, kElementSegment));
      elementEnd_ = reinterpret_cast<char*>(at + chunk);
    }
    *reinterpret_cast<XMLStorage**>(at) = this;  // the segment's first word
    at += sizeof(XMLStorage*);
  }
  elementNext_ = reinterpret_cast<char*>(at + size);
  return reinterpret_cast<void*>(at);
}

char* XMLStorage::TextBuffer(size_t size) {
  return Map(size + 1);
}

void XMLStorage::DropPages(const char* from, const char* to) {
  const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + kPage - 1) & ~(uintptr_t{kPage} - 1);
  const uintptr_t last = reinterpret_cast<uintptr_t>(to) & ~(uintptr_t{kPage} - 1);
  if (last <= first) return;
  for (const Block& b : blocks_) {
    const auto start = reinterpret_cast<uintptr_t>(b.memory);
    if (b.mapped && first >= start && last <= start + b.size) {
      ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
      return;
    }
  }
}

void AssignHeapText(XMLTextSlot& slot, std::string_view text) {
  char* copy = nullptr;
  if (!text.empty()) {
    copy = new char[text.size()];
    std::memcpy(copy, text.data(), text.size());
  }
  FreeHeapText(slot);
  slot.data = copy;
  slot.size = static_cast<uint32_t>(text.size()) & 0x7FFFFFFFu;
}

void FreeHeapText(XMLTextSlot& slot) {
  delete[] slot.data;
  slot.data = nullptr;
  slot.size = 0;
}

void AssignStorageText(XMLTextSlot& slot, XMLStorage& storage, std::string_view text) {
  if (text.size() <= slot.size && slot.data) {
    std::memmove(const_cast<char*>(slot.data), text.data(), text.size());
  } else {
    slot.data = storage.Copy(text);
  }
  slot.size = static_cast<uint32_t>(text.size()) & 0x7FFFFFFFu;
}

}  // namespace norvane
