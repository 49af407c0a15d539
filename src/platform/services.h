#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace norvane {

// Sound cues and voice notes. A new sound cuts the one playing. Sounds are RIFF WAVE files of
// 8- or 16-bit PCM; a file that is missing or of another kind, or a machine without a sound
// output, gives silence (the adapter tells why), never a failure of the caller.
//
// Threads: PlayCue, PlayFile and Stop may be called from any thread (the GPS reader thread plays
// the fix-lost and fix-return cues while the UI thread plays others); they return at once and
// never wait for the sound card. Record is called on the UI thread only.
class Sound {
 public:
  virtual ~Sound() = default;
  // A built-in cue by name ("OK", "ERR2", "SPD", "TURN", "FORBIDDEN").
  virtual void PlayCue(const std::string& name) = 0;
  virtual void PlayFile(const std::string& path) = 0;
  virtual void Stop() = 0;
  // Records `seconds` of PCM from the default input into a RIFF WAVE file.
  virtual bool Record(const std::string& path, unsigned seconds) = 0;

  // The wave input's format for a recording into memory.
  struct PcmFormat {
    uint32_t sampleRate = 11025;
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
  };
  // UI thread: records PCM from the default input until `buffer` is full and returns when it is.
  // Meanwhile the window keeps painting and running its timers and the reader's hand-overs, but
  // takes no user input (no command can run in between). False, with the buffer's contents
  // undefined, when the input device cannot be opened or started in that format. A platform
  // without wave input records nothing.
  virtual bool RecordPcm(const PcmFormat& format, std::span<uint8_t> buffer) { return false; }
};

// HTTP GET of `url` into `file`: agent "NorvaneGPS", no proxy, no cache. True only when the
// whole body arrived; `file` is then replaced by the body, and a failed fetch leaves it as it
// was. An empty `file` drops the body. Blocks until the body is read or the transfer fails:
// call it from worker threads (several at once are fine), never from the UI thread.
class HttpFetch {
 public:
  virtual ~HttpFetch() = default;
  // Any thread but the UI thread.
  virtual bool Fetch(const std::string& url, const std::string& file) = 0;
};

// Opens a file or a web address with the desktop's handler. UI thread.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual bool Open(const std::string& pathOrUrl) = 0;
};

// The notification-area icon. UI thread; its clicks arrive on the UI thread.
class Tray {
 public:
  virtual ~Tray() = default;
  virtual void Show(const std::string& tooltip) = 0;
  virtual void Hide() = 0;
};

// The address of the live-map page shipped with the program (w, h, x, y in the query and a
// script function setposition(x, y, z)); the adapter serves it from its own resources.
inline constexpr const char* kShippedLiveMapPage = "qrc:/livemap/g1.html";

// The live-map window ("Google Live"): a web page that follows the fix through a script call
// ("javascript:setposition(...)"). The window's user may close it at any time; IsOpen tells.
// UI thread.
class LiveMap {
 public:
  virtual ~LiveMap() = default;
  virtual bool Open(const std::string& url) = 0;
  virtual void RunScript(const std::string& script) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The page area in pixels of the window Open makes (500 x 400 dialog units).
  virtual void PageSize(int& width, int& height) const {
    width = 750;
    height = 650;
  }
};

}  // namespace norvane
