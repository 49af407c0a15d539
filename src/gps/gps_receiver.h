#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "gps/gps_log.h"
#include "gps/gps_types.h"
#include "gps/sirf_frame.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/ui_thread.h"

namespace norvane {

// The settings the receiver reads; start-up fills them from the main document, dialogs may
// change them later through GpsReceiver::SetSettings.
struct GpsReceiverSettings {
  int batterySaveMode = 0;           // "bsm" in cfg\gps: 0 Auto, 1 RMC, 2 GGA, 3 None
  bool altitudeFromField11 = false;  // "fzsl" in cfg\other: GGA altitude from field 11
  int speedUnit = kUnitKmh;          // "smv" in cfg\norv: the unit of the maximum speed
  int utcBiasMinutes = 0;            // local = UTC - bias, computed once at start-up
  // Hidden option "gnss" in Cfg\Other: accept the GN, GL, GA and BD talkers besides GP.
  bool acceptOtherTalkers = false;
  std::filesystem::path programDirectory;  // where gps.log is written
};

// One processed message as the main window receives it (valid only during the call).
struct GpsMessage {
  InputProtocol protocol = kProtocolNmea;
  std::string_view sentence;               // NMEA: the sentence text without CR LF
  const SirfFrameRecord* frame = nullptr;  // binary: the frame record
  int32_t kind = kKindNone;                // lastKind after this message
  int32_t repeatKind = 0;                  // the burst detection's verdict on this message
};

// What the receiver hands on. Every member may be empty.
struct GpsReceiverHooks {
  // The main window's handling of one message; runs on the UI thread through UiThread::Send,
  // while the reader waits. The receiver holds no lock during the call.
  std::function<void(const GpsMessage&)> onGpsData;
  // The per-fix step (track recording, navigation) after each block, on the reader thread, with a
  // copy of the fix. Writes into the live fix go through GpsReceiver::Update.
  std::function<void(const GPS_CURRENT&)> perFixStep;
  // The throttled repaint request of the main window.
  std::function<void()> requestRepaint;
  // A new maximum speed or altitude: the statistics list refreshes.
  std::function<void()> refreshStatistics;
  // A chunk that starts neither a sentence nor a frame, before it is dropped (the NMEA monitor
  // lists it when it is showing).
  std::function<void(std::string_view)> droppedChunk;
  // Runs once at the end of every chunk (the simulation's auto-tap check).
  std::function<void()> afterChunk;
  // The current radio cell identifier; none means 0 (the desktop has no radio).
  std::function<uint32_t()> currentCellId;
};

struct ParseResult {
  int32_t kind = kKindNone;
  bool isSentence = false;  // the line starts with '$'
};

// The GPS receiver: the current fix, the satellite table, the pending input and the parser.
// The reader thread feeds it; the UI thread reads the fix through Fix(), Satellites() or Read().
// One lock guards the fix, the table and the parser state; it is never held while a hook runs.
class GpsReceiver {
 public:
  static constexpr size_t kPendingSize = 5000;

  GpsReceiver(UiThread& uiThread, Sound& sound, Clock& clock, GpsReceiverSettings settings = {},
              GpsReceiverHooks hooks = {});
  GpsReceiver(const GpsReceiver&) = delete;
  GpsReceiver& operator=(const GpsReceiver&) = delete;

  // Set the hooks before a reader starts.
  void SetHooks(GpsReceiverHooks hooks) { hooks_ = std::move(hooks); }
  void SetSettings(const GpsReceiverSettings& settings);
  GpsReceiverSettings Settings() const;

  // Reader thread: one chunk as read from the port or made by simulation.
  void FeedReceivedBytes(const uint8_t* bytes, size_t count);
  void FeedReceivedBytes(std::string_view bytes) {
    FeedReceivedBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // One complete NMEA block (whole lines) or one complete binary frame, by the current protocol.
  void ProcessReceivedBlock(const uint8_t* block, size_t length);
  // One sentence without its CR LF, into the fix and the satellite table.
  ParseResult ParseSentence(std::string_view sentence);
  // One binary message (the payload's byte 0 is the id); false for ids other than 41, 2 and 13.
  bool DecodeBinaryMessage(const SirfFrameRecord& frame);

  // A fix that arrives whole rather than as bytes (the location sensor), on the UI thread: `fill`
  // writes the fix and the table under the lock; then the message goes to the main window
  // (protocol 3, no sentence, the fix's last kind) and the per-fix step runs with a copy.
  void DeliverDirectFix(const std::function<void(GPS_CURRENT&, GPS_SATELLITES&)>& fill);

  // Copies under the lock, for any thread. The copy's `satellites` points to the live table:
  // read the table itself through Satellites() or Read().
  GPS_CURRENT Fix() const;
  GPS_SATELLITES Satellites() const;
  // Runs fn under the lock; fn must not wait on another thread.
  void Read(const std::function<void(const GPS_CURRENT&, const GPS_SATELLITES&)>& fn) const;
  void Update(const std::function<void(GPS_CURRENT&, GPS_SATELLITES&)>& fn);

  InputProtocol Protocol() const { return InputProtocol(protocol_.load()); }
  void SetProtocol(InputProtocol protocol) { protocol_ = protocol; }
  void SetLogging(bool on) { logging_ = on; }
  bool Logging() const { return logging_; }
  bool LogOpen() const;

  double MaxSpeed() const;
  double MaxAltitude() const;
  int32_t RepeatKind() const;
  // The satellite-data-changed flag: set by every GSA, cleared by the satellites view.
  bool SatelliteDataChanged() const { return satelliteDataChanged_; }
  void ClearSatelliteDataChanged() { satelliteDataChanged_ = false; }
  size_t PendingCount() const { return pending_.size(); }

 private:
  // What a parse asks of the world once the lock is released.
  struct Effects {
    std::vector<const char*> cues;
    bool repaint = false;
    bool statistics = false;
  };

  ParseResult ParseLocked(std::string_view sentence, Effects& effects);
  void ParseGga(const std::vector<std::string_view>& f, Effects& effects);
  void ParseRmc(const std::vector<std::string_view>& f, Effects& effects);
  void ParseGsa(const std::vector<std::string_view>& f);
  void ParseGsv(const std::vector<std::string_view>& f);
  void ParseTimeOfDay(std::string_view field);
  void RaiseMaxAltitude(Effects& effects);
  void RaiseMaxSpeed(Effects& effects);
  bool DecodeLocked(const SirfFrameRecord& frame, uint32_t cellId);
  void Fire(const Effects& effects);
  void HandOver(const GpsMessage& message);
  void ProcessNmeaBlock(std::string_view block);
  bool ProcessBinaryFrame(const uint8_t* frame, size_t length);
  uint32_t CellId();

  UiThread& uiThread_;
  Sound& sound_;
  Clock& clock_;
  GpsReceiverHooks hooks_;

  mutable std::mutex mutex_;  // guards everything down to the next blank line
  GpsReceiverSettings settings_;
  GPS_SATELLITES satellites_;
  GPS_CURRENT fix_;
  int32_t burstFirstKind_ = 0;
  int32_t repeatKind_ = 0;
  double maxSpeed_ = 0;
  double maxAltitude_ = 0;

  std::atomic<bool> satelliteDataChanged_{false};
  std::atomic<int32_t> protocol_{kProtocolNmea};
  std::atomic<bool> logging_{false};

  // Reader thread only.
  std::vector<uint8_t> pending_;
  std::vector<uint8_t> work_;
  GpsLog log_;
  mutable std::mutex logMutex_;
  SirfFrameRecord frame_;
};

}  // namespace norvane
