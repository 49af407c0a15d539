/*
 * Turns a receiver capture into per-second bursts and replays them on a descriptor from a
 * background thread. LoadBursts splits the file into lines with Sentences, skips '#' lines, and
 * opens a new burst whenever a line's sentence kind equals that of the first data line.
 * BurstPlayer's thread writes each sentence with WriteAll and sleeps by the Pace gaps.
 */
#include "posix/nmea_player.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "support/capture.h"

namespace norvane::test {

namespace {

// The text before the first comma; for example, "$GPGGA,030719.000,..." gives "$GPGGA". A line
// without a comma is returned whole.
std::string Kind(const std::string& line) {
  return line.substr(0, line.find(','));
}

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    // Returns on the first failed or zero-length write, leaving the rest unwritten.
    if (n <= 0) return;
    done += size_t(n);
  }
}

// The lines of a stream, each with its own line end.
std::vector<std::string> Sentences(const std::string& burst) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < burst.size()) {
    size_t end = burst.find('\n', start);
    // A last line without '\n' runs to the end of the string: "a\nb" gives "a\n" and "b".
    end = end == std::string::npos ? burst.size() : end + 1;
    lines.push_back(burst.substr(start, end - start));
    start = end;
  }
  return lines;
}

}  // namespace

std::vector<std::string> LoadBursts(const std::string& path) {
  std::vector<std::string> bursts;
  std::string first;
  for (const std::string& line : Sentences(LoadCapture(path))) {
    if (line.empty() || line[0] == '#') continue;
    if (first.empty()) first = Kind(line);
    // The empty check makes back() valid for the first data line even before its kind has
    // repeated.
    if (bursts.empty() || Kind(line) == first) bursts.emplace_back();
    bursts.back() += line;
  }
  return bursts;
}

BurstPlayer::BurstPlayer(int fd, std::vector<std::string> bursts, Pace pace)
    : thread_([fd, bursts = std::move(bursts), pace] {
        for (const std::string& burst : bursts) {
          for (const std::string& sentence : Sentences(burst)) {
            WriteAll(fd, sentence);
            std::this_thread::sleep_for(std::chrono::milliseconds(pace.sentenceGapMs));
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(pace.burstGapMs));
        }
      }) {}

BurstPlayer::~BurstPlayer() {
  // Blocks until every burst and gap has played, which for default Pace is at least 350 ms per
  // burst.
  thread_.join();
}

}  // namespace norvane::test
