// The status item reads whatever record a program sends: any 1236 bytes (the input, cut or
// padded with zeros) must give at most seven lines without faults (texts without their NUL,
// broken UTF-16, any numbers), and data of another size must be refused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "plugin/status_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  norvtdwm::StatusBlock block;
  if (block.Take(std::span<const uint8_t>(data, size)) != (size == norvtdwm::kRecordSize)) __builtin_trap();
  std::array<uint8_t, norvtdwm::kRecordSize> record{};
  std::memcpy(record.data(), data, size < record.size() ? size : record.size());
  if (!block.Take(record)) __builtin_trap();
  if (norvtdwm::StatusLines(block).size() > 7) __builtin_trap();
  return 0;
}
