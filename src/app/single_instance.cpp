/*
 * Names the program's local sockets so that each program directory gets its own pair, and encodes
 * the four-byte single-instance reply. LocalChannelName hashes the normalised folder into the
 * name, and FindLocalChannels places both names in the chosen runtime folder.
 */
#include "app/single_instance.h"

#include <cstdio>
#include <filesystem>

namespace norvane {

namespace {

// FNV-1a, 64 bits: stable across runs and builds, which a standard hash need not be.
uint64_t Fnv1a(std::string_view text) {
  // These are the 64-bit FNV offset basis and prime. For each byte, the hash is XORed first and
  // multiplied second.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

// The name length is fixed: 8 characters for "norvane-", then the message name less its two
// braces, then 17 for "-" and 16 hex digits. This total is kLocalChannelNameSize, which
// ChooseRuntimeFolder receives.
static_assert(std::string_view("norvane-").size() + kSingleInstanceMessage.size() - 2 + 17 == kLocalChannelNameSize);
static_assert(kTodayMessage.size() == kSingleInstanceMessage.size());

std::string LocalChannelName(std::string_view messageName, std::string_view programDir) {
  // "demo", "./demo" and "/home/me/demo" are one folder
  std::error_code error;
  // On a filesystem error, the raw text is hashed instead, so a name is still produced.
  std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(programDir, error), error);
  std::string key = error ? std::string(programDir) : folder.string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  std::string name = "norvane-";
  for (char c : messageName)
    if (c != '{' && c != '}') name += c;
  char suffix[24];
  // The suffix is 17 characters plus the terminator, which fits the 24-byte buffer.
  std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(Fnv1a(key)));
  return name + suffix;
}

LocalChannels FindLocalChannels(std::string_view programDir, const files::RuntimePlaces& places) {
  files::RuntimeFolder runtime = files::ChooseRuntimeFolder(places, kLocalChannelNameSize);
  LocalChannels channels;
  channels.notes = std::move(runtime.notes);
  if (!runtime.Ok()) {
    channels.notes.push_back(
        "The program's local sockets cannot be made, so a second start of the program is not caught and Today "
        "displays cannot reach it.");
    return channels;
  }
  channels.singleInstance = (runtime.folder / LocalChannelName(kSingleInstanceMessage, programDir)).string();
  channels.today = (runtime.folder / LocalChannelName(kTodayMessage, programDir)).string();
  return channels;
}

std::array<uint8_t, 4> EncodeLe32(uint32_t value) {
  // For example, 0x12345678 gives the bytes 78 56 34 12, lowest byte first.
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

uint32_t DecodeLe32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

bool IsSingleInstanceAnswer(std::span<const uint8_t> bytes) {
  // At least four bytes are needed; any bytes after the first four are ignored.
  return bytes.size() >= 4 && DecodeLe32(bytes.data()) == kSingleInstanceAnswer;
}

}  // namespace norvane
