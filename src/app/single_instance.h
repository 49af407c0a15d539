#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/runtime_folder.h"

namespace norvane {

// The names of the two local channels a running program offers. Each is a local socket named
// after the message name the program has always used, plus a suffix made from the program
// directory, so that runs on separate program directories (tests, several NORVANE_HOME folders)
// never meet.
inline constexpr std::string_view kSingleInstanceMessage = "{F9FBF664-7C6B-4aab-984D-9356E103F570}";
inline constexpr std::string_view kTodayMessage = "{9947C9D2-C582-4fa1-A3A6-7FB80EA637C2}";

// "norvane-" + the message name without braces + "-" + 16 hexadecimal digits of a hash of the
// program directory (the same folder, however written, always gives the same name).
std::string LocalChannelName(std::string_view messageName, std::string_view programDir);
inline constexpr size_t kLocalChannelNameSize = 61;

// The socket paths of both channels: LocalChannelName in the private runtime folder
// (files::ChooseRuntimeFolder). A status display finds the Today channel by the same rule
// (README.md). Callable from any thread; called once at start-up on the GUI thread.
struct LocalChannels {
  std::string singleInstance;      // empty when no private folder can be used
  std::string today;               // empty likewise
  std::vector<std::string> notes;  // for the user: places passed over, or why there are no channels
  bool Ok() const { return !singleInstance.empty(); }
};
LocalChannels FindLocalChannels(std::string_view programDir, const files::RuntimePlaces& places);

// The running program answers every connection to its single-instance channel with these four
// bytes (little-endian 0xFEFEFEFE); a starting program that reads them exits.
inline constexpr uint32_t kSingleInstanceAnswer = 0xFEFEFEFE;

std::array<uint8_t, 4> EncodeLe32(uint32_t value);
uint32_t DecodeLe32(const uint8_t* bytes);

// True when `bytes` starts with the single-instance answer.
bool IsSingleInstanceAnswer(std::span<const uint8_t> bytes);

}  // namespace norvane
