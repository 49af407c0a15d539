#pragma once

#include <string>
#include <thread>
#include <vector>

namespace norvane::test {

// A receiver capture cut into its one-second bursts: the '#' header lines are dropped, and a
// burst starts at every sentence of the kind that opens the capture (the receiver's first
// sentence of each second). Bytes, line ends included, are those of the file.
std::vector<std::string> LoadBursts(const std::string& path);

// How fast the fake receiver talks. Real receivers pause ~900 ms between bursts; tests use a
// shorter pause that still is well above the 250 ms that ends a chunk.
struct Pace {
  unsigned sentenceGapMs = 10;
  unsigned burstGapMs = 350;
};

// Writes bursts into a descriptor (the master side of a pseudo-terminal) on its own thread,
// one sentence at a time; every burst is followed by the pause.
class BurstPlayer {
 public:
  BurstPlayer(int fd, std::vector<std::string> bursts, Pace pace);
  ~BurstPlayer();  // waits for the playback to end

 private:
  std::thread thread_;
};

}  // namespace norvane::test
