// Framing: the received bytes are one stream, cut into NMEA sentences and SiRF binary frames
// wherever they stand in it, so what is handed on never depends on how the reads cut the
// stream. Each sentence and frame is logged, parsed and handed to the main window.
#include <algorithm>
#include <array>
#include <cstring>

#include "gps/gps_receiver.h"
#include "gps/nmea_text.h"

namespace norvane {

namespace {

// NMEA sentences are printable ASCII; any other byte (a zero byte, a binary frame's start)
// ends a sentence as broken, and so does the next sentence's '$'.
constexpr std::array<bool, 256> kInSentence = [] {
  std::array<bool, 256> table{};
  for (int b = 0x20; b <= 0x7E; ++b) table[size_t(b)] = b != '$';
  return table;
}();

bool IsLineEnd(uint8_t b) {
  return b == '\r' || b == '\n';
}

// A sentence start that runs this long without a line end is no sentence.
constexpr size_t kMaxSentence = GpsReceiver::kPendingSize;

std::string_view Text(const uint8_t* bytes, size_t length) {
  return std::string_view(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

void GpsReceiver::ResetStream(bool trustedSource) {
  pending_.clear();
  noiseCount_ = 0;
  nmeaBlockOpen_ = false;
  trustedSource_ = trustedSource;
  std::lock_guard lock(mutex_);
  std::fill(std::begin(firstSignal_), std::end(firstSignal_), int8_t(0));
}

void GpsReceiver::FeedReceivedBytes(const uint8_t* bytes, size_t count) {
  // fed on the UI thread itself (as a test or a benchmark may): what a reader queued goes first
  if (hooks_.queueBlocks > 0 && uiThread_.IsUiThread()) DrainHandOver();
  if (bytes && count) pending_.insert(pending_.end(), bytes, bytes + count);
  const uint8_t* b = pending_.data();
  const size_t n = pending_.size();
  size_t i = 0;
  size_t keep = n;  // where the bytes that wait for the next read start
  while (i < n) {
    if (b[i] == '$') {
      // The end of the line, and on the way the first asterisk and the checksum of what is
      // before it.
      size_t j = i + 1, star = 0;
      unsigned sum = 0;
      const size_t limit = std::min(n, i + kMaxSentence);
      for (; j < limit && kInSentence[b[j]]; ++j) {
        if (star) continue;
        if (b[j] == '*')
          star = j - i;
        else
          sum ^= b[j];
      }
      if (j - i >= kMaxSentence) {
        ReportDropped(Text(b + i, j - i));
        i = j;
        continue;
      }
      if (j == n) {  // the line goes on in the next read
        keep = i;
        break;
      }
      if (IsLineEnd(b[j])) {
        std::string_view sentence = Text(b + i, j - i);
        HandleSentence(sentence, trustedSource_
                                     ? NmeaChecksum::kNone
                                     : CheckNmeaChecksum(sentence, star ? star : std::string_view::npos, sum));
        i = j + 1;
        continue;
      }
      // Cut short by the next sentence's start or by a byte no sentence holds: dropped, and
      // the stream is read on from that byte.
      ReportDropped(Text(b + i, j - i));
      i = j;
      continue;
    }
    if (b[i] == kSirfStart1) {
      if (n - i < 4 && (n - i == 1 || b[i + 1] == kSirfStart2)) {  // the start or length goes on
        keep = i;
        break;
      }
      if (b[i + 1] == kSirfStart2) {
        size_t payloadLength = SirfU16(b + i + 2);
        size_t frameLength = payloadLength + kSirfFrameOverhead;
        // A length no frame record holds, or end bytes that are not where the length says, mean
        // these start bytes began no frame: the search goes on from the next byte, so a wrong
        // length never swallows the frame behind it.
        if (payloadLength <= kSirfMaxPayload) {
          if (n - i < frameLength) {
            keep = i;
            break;
          }
          if (b[i + frameLength - 2] == kSirfEnd1 && b[i + frameLength - 1] == kSirfEnd2) {
            FlushNoise();
            EndNmeaBlock();
            protocol_ = kProtocolSirfBinary;
            ProcessReceivedBlock(b + i, frameLength);
            i += frameLength;
            continue;
          }
        }
      }
    }
    if (IsLineEnd(b[i]))
      FlushNoise();  // empty lines and the LF of CR LF are skipped; a line of noise ends here
    else
      NoteNoise(b[i]);
    ++i;
  }
  EndNmeaBlock();
  if (keep < n) {
    std::memmove(pending_.data(), b + keep, n - keep);
    pending_.resize(n - keep);
  } else {
    pending_.clear();
  }
  if (hooks_.afterChunk) hooks_.afterChunk();
}

// The log takes its lock only while it is switched on or still open.
void GpsReceiver::WriteLog(std::string_view text) {
  const bool logging = logging_;
  if (!logging && !logMayBeOpen_) return;
  std::lock_guard lock(logMutex_);
  log_.Write(text, logging);
  logMayBeOpen_ = logging;
}

void GpsReceiver::NoteNoise(uint8_t byte) {
  noise_[noiseCount_++] = char(byte);
  if (noiseCount_ == sizeof noise_) FlushNoise();
}

// The monitor lists the text after the messages before it.
void GpsReceiver::FlushNoise() {
  if (noiseCount_ == 0) return;
  size_t count = noiseCount_;
  noiseCount_ = 0;
  HandOverDropped(std::string_view(noise_, count));
}

void GpsReceiver::ReportDropped(std::string_view text) {
  FlushNoise();
  HandOverDropped(text);
}

void GpsReceiver::HandleSentence(std::string_view sentence, NmeaChecksum checksum) {
  FlushNoise();
  // A checksum that does not match is a sentence changed or cut short on the line: its fields
  // cannot be trusted (a cut RMC would read as a fix at longitude 0).
  if (!trustedSource_ && checksum == NmeaChecksum::kBad) {
    ReportDropped(sentence);
    return;
  }
  if (protocol_.load(std::memory_order_relaxed) != kProtocolNmea) protocol_ = kProtocolNmea;
  WriteLog(sentence);  // followed by CR LF
  Effects effects;
  GpsMessage message;
  message.protocol = kProtocolNmea;
  message.sentence = sentence;
  const bool queuing = Queuing();
  if (queuing) PrepareBlock(sentence.size());  // may wait for room: outside the lock
  uint32_t cellId = CellId();                  // asked outside the lock
  std::unique_lock lock(mutex_);
  fix_.lastTick = clock_.TickCount();
  ParseResult result = ParseLocked(sentence, effects);
  // Burst detection: a receiver sends its position sentences in one burst; the second
  // position sentence of a burst is marked so that the gate can skip it.
  if (settings_.batterySaveMode == 0) {
    repeatKind_ = 0;
    if (result.kind == kKindRmc || result.kind == kKindGga) {
      if (fix_.lastTick - fix_.previousTick > 100)
        burstFirstKind_ = result.kind;
      else if (burstFirstKind_ != 0)
        repeatKind_ = burstFirstKind_ == kKindGga ? 2 : 1;
    }
  }
  fix_.lastKind = result.kind;
  fix_.previousTick = fix_.lastTick;
  fix_.currentCellId = cellId;
  SyncSummary();
  message.kind = fix_.lastKind;
  message.repeatKind = repeatKind_;
  if (effects.Any()) {
    // The cue and the requests of this sentence come after the window handled the ones before.
    if (queuing) {
      QueueEventLocked(effects);
    } else {
      lock.unlock();
      FlushHandOver();
      Fire(effects);
      lock.lock();
    }
  }
  QueueLocked(message);
  lock.unlock();
  if (BlockFull()) FlushHandOver();
  nmeaBlockOpen_ = true;
}

void GpsReceiver::EndNmeaBlock() {
  FlushHandOver();
  if (!nmeaBlockOpen_) return;
  nmeaBlockOpen_ = false;
  RunPerFixStep();
}

void GpsReceiver::ProcessReceivedBlock(const uint8_t* block, size_t length) {
  if (!block || length == 0) return;
  InputProtocol protocol = Protocol();
  if (protocol == kProtocolNmea) {
    std::string_view text = Text(block, length);
    size_t pos = 0;
    for (std::string_view line = NextNmeaLine(text, pos); !line.empty(); line = NextNmeaLine(text, pos)) {
      if (line[0] == '$')
        HandleSentence(line, CheckNmeaChecksum(line));
      else
        ReportDropped(line);
    }
    EndNmeaBlock();
  } else if (protocol == kProtocolSirfBinary) {
    WriteLog(Text(block, length));                   // as text, up to its first zero byte
    if (!ProcessBinaryFrame(block, length)) return;  // an empty frame ends here, nothing sent
    FlushHandOver();
    RunPerFixStep();
  }
}

bool GpsReceiver::ProcessBinaryFrame(const uint8_t* frame, size_t length) {
  if (length < 4) return false;
  size_t payloadLength = std::min<size_t>(SirfU16(frame + 2), kSirfMaxPayload);
  payloadLength = std::min(payloadLength, length - 4);  // never copy past the block
  if (payloadLength == 0) return false;
  FlushHandOver();  // a message still waiting may point at the frame record
  frame_.startWord = SirfU16(frame);
  frame_.payloadLength = uint16_t(payloadLength);
  std::copy(frame + 4, frame + 4 + payloadLength, frame_.payload);
  std::fill(frame_.payload + payloadLength, frame_.payload + kSirfMaxPayload, 0);
  GpsMessage message;
  message.protocol = kProtocolSirfBinary;
  message.frame = &frame_;  // a queued block keeps a copy
  if (Queuing()) PrepareBlock(0);
  uint32_t cellId = CellId();
  {
    std::lock_guard lock(mutex_);
    DecodeLocked(frame_, cellId);
    SyncSummary();
    tableChanged_ = true;
    message.kind = fix_.lastKind;
    message.repeatKind = repeatKind_;
    QueueLocked(message);
  }
  return true;
}

}  // namespace norvane
