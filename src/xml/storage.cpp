#include "xml/storage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace norvane {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kLargestBlock = size_t{4} << 20;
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
  size = (size + kHugePage - 1) & ~(kHugePage - 1);
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (size >= kHugePage) ::madvise(memory, size, MADV_HUGEPAGE);
#endif
  blocks_.push_back({memory, size, true});
  return static_cast<char*>(memory);
}

void* XMLStorage::AllocateSlow(size_t size, size_t align) {
  if (size + align > nextBlockSize_ / 4 && size + align > 4096) {
    // a large piece (a long text, a list of many children) gets a block of its own, so that the
    // current block goes on being filled
    char* block = Map(size + align);
    uintptr_t at = (reinterpret_cast<uintptr_t>(block) + (align - 1)) & ~(uintptr_t{align} - 1);
    return reinterpret_cast<void*>(at);
  }
  size_t blockSize = nextBlockSize_;
  if (nextBlockSize_ < kLargestBlock) nextBlockSize_ *= 2;
  next_ = Map(blockSize);
  end_ = next_ + blockSize;
  return Allocate(size, align);
}

void XMLStorage::Expect(size_t bytes) {
  if (bytes < kMappedFrom) return;
  next_ = Map(bytes);
  end_ = next_ + ((bytes + kHugePage - 1) & ~(kHugePage - 1));
  nextBlockSize_ = kLargestBlock;
}

char* XMLStorage::TextBuffer(size_t size) {
  return Map(size + 1);
}

const char* XMLStorage::Copy(std::string_view text) {
  if (text.empty()) return nullptr;
  char* copy = static_cast<char*>(Allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return copy;
}

void AssignHeapText(XMLTextSlot& slot, std::string_view text) {
  char* copy = nullptr;
  if (!text.empty()) {
    copy = new char[text.size()];
    std::memcpy(copy, text.data(), text.size());
  }
  FreeHeapText(slot);
  slot.data = copy;
  slot.size = static_cast<uint32_t>(text.size());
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
  slot.size = static_cast<uint32_t>(text.size());
}

}  // namespace norvane
