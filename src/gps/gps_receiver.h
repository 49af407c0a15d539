#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "gps/gps_log.h"
#include "gps/gps_types.h"
#include "gps/nmea_text.h"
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
  // Position sentences of every talker (GN, GL, GA, GB ... besides GP). The hidden option
  // "gnss" in Cfg\Other set to 0 restricts the receiver to the GP talker.
  bool acceptOtherTalkers = true;
  std::filesystem::path programDirectory;  // where gps.log is written
};

// One processed message as the main window receives it (valid only during the call).
struct GpsMessage {
  InputProtocol protocol = kProtocolNmea;
  std::string_view sentence;               // NMEA: the sentence text without CR LF
  const SirfFrameRecord* frame = nullptr;  // binary: the frame record
  int32_t kind = kKindNone;                // lastKind after this message
  int32_t repeatKind = 0;                  // the burst detection's verdict on this message
  // Sensor: false when the report carried no position (no fix yet); the fix then keeps its last
  // position, which must not be shown or used as the report's.
  bool hasPosition = true;
  // The fix and the satellite table as this message left them, copied under the receiver's lock
  // (the live receiver may be further on: the messages of a block are handed over together).
  // Null only in a message made by hand; the receiver always fills them.
  const GPS_CURRENT* fix = nullptr;
  const GPS_SATELLITES* satellites = nullptr;
  bool satelliteDataChanged = false;  // the satellite-data-changed flag as this message left it
};

// What the receiver hands on. Every member may be empty.
struct GpsReceiverHooks {
  // The main window's handling of one message, on the UI thread. The messages of one block (the
  // sentences of a read, or one binary frame) are handed over in order, each with its own
  // snapshot of the fix; the block's per-fix step runs after they were parsed. A sound cue,
  // statistics refresh, repaint request or dropped text of a message still comes after the
  // messages before it have been handled. The receiver holds no lock during the call.
  std::function<void(const GpsMessage&)> onGpsData;
  // How the blocks of a reader thread reach onGpsData. 0: each block in one UiThread::Send
  // while the reader waits; the per-fix step runs after the window handled it. N: the block joins
  // a queue of N blocks (the window: GpsReceiver::kQueuedBlocks) that the UI thread empties (one
  // UiThread::Post per block), and the reader parses on at once; it waits only when the queue is
  // full. The per-fix step then runs on the reader thread as soon as its block is queued, so it
  // may come before the window's handling of that block and of the ones before (see
  // stepAfterWindow). The cues, requests and dropped text of a queued block run on the UI
  // thread, in their place among its messages. Blocks fed on the UI thread itself are always
  // handed over at once.
  size_t queueBlocks = 0;
  // Queued hand-over only, reader thread, before each per-fix step: true when that step must come
  // after the window's handling of every message before it (it changes what the window's per-fix
  // work reads: the navigation of a playing main track). The reader then waits until the queue
  // is empty.
  std::function<bool()> stepAfterWindow;
  // The per-fix step (track recording, navigation) after each block, on the reader thread, with a
  // copy of the fix. Writes into the live fix go through GpsReceiver::Update.
  std::function<void(const GPS_CURRENT&)> perFixStep;
  // The throttled repaint request of the main window.
  std::function<void()> requestRepaint;
  // A new maximum speed or altitude: the statistics list refreshes.
  std::function<void()> refreshStatistics;
  // Text for the NMEA monitor that is no message (it lists it when it is showing): bytes that are
  // neither a sentence nor a frame, a sentence dropped for its checksum or cut short, and the
  // connection's notes (the line speed it used). Called on the reader thread (on the UI thread
  // in the queued hand-over), or on the UI thread for notes of the connection.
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
  // The most bytes kept between reads: a sentence or a frame that is not complete yet.
  static constexpr size_t kPendingSize = 5000;
  // The largest read the connection makes.
  static constexpr size_t kReadCapacity = 10000;

  GpsReceiver(UiThread& uiThread, Sound& sound, Clock& clock, GpsReceiverSettings settings = {},
              GpsReceiverHooks hooks = {});
  GpsReceiver(const GpsReceiver&) = delete;
  GpsReceiver& operator=(const GpsReceiver&) = delete;

  // The queue of the main window's hand-over, in blocks (the one the reader fills included).
  static constexpr size_t kQueuedBlocks = 4;

  // Set the hooks before a reader starts (UI thread); the queued hand-over's blocks are made here.
  void SetHooks(GpsReceiverHooks hooks);
  // UI thread, when the program ends (before it waits for the reader thread): the queued
  // hand-over hands nothing more on. Blocks still queued are dropped, and a reader waiting for
  // room in the queue or for the window goes on at once; its later messages are dropped too (the
  // per-fix step still runs). Blocks the window is handling meanwhile are finished.
  void CloseHandOver();
  // UI thread: handles every block still queued, in order (the posted calls then find nothing).
  void DrainHandOver();
  // Any thread.
  void SetSettings(const GpsReceiverSettings& settings);
  GpsReceiverSettings Settings() const;
  // One setting without copying them all; any thread, no lock.
  int BatterySaveMode() const { return batterySaveMode_.load(std::memory_order_relaxed); }

  // Reader thread: one chunk as read from the port or made by simulation. The bytes are one
  // stream: sentences and frames are found in it wherever the reads cut it, so what is handed
  // on does not depend on the read sizes. A sentence ends at CR, LF, CR LF or CR CR LF; one that
  // carries "*hh" is dropped when the checksum does not match (unless the source is trusted).
  // Bytes that are neither go to the droppedChunk hook. The per-fix step runs once after the
  // sentences of a chunk and once after each frame.
  void FeedReceivedBytes(const uint8_t* bytes, size_t count);
  void FeedReceivedBytes(std::string_view bytes) {
    FeedReceivedBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // Reader thread, when a source opens: forgets the pending bytes and the parser's memory of the
  // last stream, so a new connection starts clean. `trustedSource`: the simulation's own
  // sentences, whose checksums are not verified (an edited entry keeps its old checksum).
  void ResetStream(bool trustedSource = false);
  // One complete NMEA block (whole lines) or one complete binary frame, by the current protocol.
  void ProcessReceivedBlock(const uint8_t* block, size_t length);
  // One sentence without its CR LF, into the fix and the satellite table.
  ParseResult ParseSentence(std::string_view sentence);
  // One binary message (the payload's byte 0 is the id); false for ids other than 41, 2 and 13.
  bool DecodeBinaryMessage(const SirfFrameRecord& frame);

  // A fix that arrives whole rather than as bytes (the location sensor), on the UI thread: `fill`
  // writes the fix and the table under the lock and returns whether the report carried a
  // position; then the message goes to the main window (protocol 3, no sentence, the fix's last
  // kind, its own snapshots) and the per-fix step runs with a copy.
  void DeliverDirectFix(const std::function<bool(GPS_CURRENT&, GPS_SATELLITES&)>& fill);

  // Copies under the lock, for any thread. A copy is a value: its `satellites` holds the table's
  // counts and DOPs; the per-satellite entries come from Satellites() or Read().
  GPS_CURRENT Fix() const;
  GPS_SATELLITES Satellites() const;
  // Runs fn under the lock; fn must not wait on another thread.
  void Read(const std::function<void(const GPS_CURRENT&, const GPS_SATELLITES&)>& fn) const;
  void Update(const std::function<void(GPS_CURRENT&, GPS_SATELLITES&)>& fn);
  // Any thread: writes fields of the fix that the table's figures do not feed (the nearest
  // waypoint, a recorded point's fields); the table counts as unchanged, so the next message's
  // snapshot need not copy it again.
  void UpdateFix(const std::function<void(GPS_CURRENT&)>& fn);

  // Any thread: a line for the NMEA monitor that is no message (a note of the connection),
  // through the droppedChunk hook.
  void ShowNote(std::string_view text) {
    if (hooks_.droppedChunk) hooks_.droppedChunk(text);
  }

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
    const char* cues[2] = {};
    int cueCount = 0;
    bool repaint = false;
    bool statistics = false;
    bool Any() const { return cueCount > 0 || repaint || statistics; }
    void Cue(const char* name) {
      if (cueCount < 2) cues[cueCount++] = name;
    }
  };

  // What a queued block runs on the UI thread besides its messages, before message `before` (after
  // the last when it is the count): the cues and requests of a sentence, or dropped text.
  struct HandOverEvent {
    size_t before = 0;
    Effects effects;
    bool dropped = false;  // the text instead
    size_t textStart = 0, textLength = 0;
  };

  // One block of messages on its way to the UI thread with their snapshots; the queued hand-over
  // also keeps the text of the sentences and dropped text, and the frame record, in it (the
  // reader's buffers move on). Reserved once; nothing grows while the messages flow: a block
  // that is full is handed over first. A table is copied only when it changed.
  struct HandOverBlock {
    static constexpr size_t kMessages = 256;
    static constexpr size_t kTables = 64;
    static constexpr size_t kText = 16384;
    HandOverBlock();
    bool Empty() const { return messages.empty() && events.empty(); }
    void Clear();
    std::vector<GpsMessage> messages;
    std::vector<GPS_CURRENT> fixes;
    std::vector<GPS_SATELLITES> tables;  // kTables slots, made once; the first tableCount in use
    std::vector<int32_t> tableOthers;    // how many `others` each slot's last copy holds
    size_t tableCount = 0;
    std::vector<HandOverEvent> events;
    std::vector<char> text;
    SirfFrameRecord frame;
  };

  ParseResult ParseLocked(std::string_view sentence, Effects& effects);
  void ParseGga(const NmeaFields& f, Effects& effects);
  void ParseRmc(const NmeaFields& f, Effects& effects);
  void ParseGsa(const NmeaFields& f, uint8_t talker);
  void ParseGsv(const NmeaFields& f, uint8_t talker);
  GPS_SATELLITE* FindOther(uint8_t system, int prn);
  void ParseTimeOfDay(std::string_view field);
  void SyncSummary() { fix_.satellites = SummaryOf(satellites_); }
  void RaiseMaxAltitude(Effects& effects);
  void RaiseMaxSpeed(Effects& effects);
  bool DecodeLocked(const SirfFrameRecord& frame, uint32_t cellId);
  void Fire(const Effects& effects);
  // The hand-over (hand_over.cpp).
  bool Queuing() const { return hooks_.queueBlocks > 0 && !uiThread_.IsUiThread(); }
  void PrepareBlock(size_t text);
  HandOverBlock& Block() { return *blocks_[head_]; }
  bool BlockFull();
  void QueueLocked(GpsMessage message);
  void QueueEventLocked(const Effects& effects);
  void HandOverDropped(std::string_view text);
  void FlushHandOver();
  void RunPerFixStep();
  void RunBlock(const HandOverBlock& block);
  void DrainOne();
  void HandleSentence(std::string_view sentence, NmeaChecksum checksum);
  void EndNmeaBlock();
  void ReportDropped(std::string_view text);
  void WriteLog(std::string_view text);
  void NoteNoise(uint8_t byte);
  void FlushNoise();
  bool ProcessBinaryFrame(const uint8_t* frame, size_t length);
  uint32_t CellId();

  UiThread& uiThread_;
  Sound& sound_;
  Clock& clock_;
  GpsReceiverHooks hooks_;

  // The lock starts a cache line of its own: the UI thread reads the hooks above for every message
  // while the reader takes the lock for every sentence.
  alignas(64) mutable std::mutex mutex_;  // guards everything down to the next blank line
  GpsReceiverSettings settings_;
  GPS_SATELLITES satellites_;
  GPS_CURRENT fix_;
  uint8_t otherTalker_[kOtherSatelliteSlots] = {};  // the talker whose GSV listed others[i]
  int8_t firstSignal_[8] = {};                      // per talker: 1 + the first GSV signal ID seen, 0 for none yet
  NmeaFields fields_;                               // the fields of the sentence being parsed
  int32_t burstFirstKind_ = 0;
  int32_t repeatKind_ = 0;
  double maxSpeed_ = 0;
  double maxAltitude_ = 0;

  bool tableChanged_ = true;  // the table changed since the last snapshot of it

  // Written by the reader (the protocol only when it changes), read now and then by others.
  alignas(64) std::atomic<bool> satelliteDataChanged_{false};
  std::atomic<int32_t> protocol_{kProtocolNmea};
  // Read for every message or sentence, written now and then: apart from what the reader writes.
  alignas(64) std::atomic<int> batterySaveMode_{0};
  std::atomic<bool> logging_{false};

  // Reader thread only.
  alignas(64) std::vector<uint8_t> pending_;  // bytes not yet consumed, then the new chunk behind them
  bool trustedSource_ = false;
  bool nmeaBlockOpen_ = false;  // sentences were handled since the last per-fix step
  char noise_[256];             // bytes that are neither sentence nor frame, not yet reported
  size_t noiseCount_ = 0;
  GpsLog log_;
  mutable std::mutex logMutex_;
  bool logMayBeOpen_ = false;  // the last write had the log switched on
  SirfFrameRecord frame_;

  // The hand-over. Synchronous: blocks_[0] only. Queued: a ring of `ring_` blocks; the reader fills
  // blocks_[head_] (once it is free: fillReady_), the UI thread handles blocks_[tail_], and
  // `queuedCount_` blocks wait or are being handled. Ring positions and the flags under
  // `queueMutex_`; a block's contents belong to the reader while it fills it and to the UI thread
  // from its queuing until it is handled.
  std::vector<std::unique_ptr<HandOverBlock>> blocks_;
  size_t ring_ = 1;
  size_t head_ = 0;         // reader thread
  bool fillReady_ = false;  // reader thread: blocks_[head_] is the reader's
  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  size_t tail_ = 0;
  size_t queuedCount_ = 0;
  std::atomic<bool> queueClosed_{false};
  bool drainPosted_ = false;  // under queueMutex_: a call to DrainOne is posted or under way
  bool draining_ = false;     // UI thread: blocks are being handled (a nested call returns)
};

}  // namespace norvane
