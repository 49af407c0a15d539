// Framing: the pending bytes and the new chunk are cut into whole NMEA lines or whole SiRF
// frames; each complete block is logged, parsed and handed to the main window.
#include <algorithm>

#include "gps/gps_receiver.h"
#include "gps/nmea_text.h"

namespace norvane {

void GpsReceiver::FeedReceivedBytes(const uint8_t* bytes, size_t count) {
  work_.assign(pending_.begin(), pending_.end());
  if (bytes && count) work_.insert(work_.end(), bytes, bytes + count);
  pending_.clear();

  // Several frames may sit in one chunk: after each frame the rest is looked at again, as a
  // continuation that brings no new bytes.
  bool continuation = false;
  while (!work_.empty()) {
    if (work_[0] == '$') {
      protocol_ = kProtocolNmea;
      auto lastFeed = std::find(work_.rbegin(), work_.rend(), uint8_t('\n'));
      size_t tail = size_t(lastFeed - work_.rbegin());  // bytes after the last line feed
      if (lastFeed != work_.rend()) ProcessReceivedBlock(work_.data(), work_.size() - tail);
      // A tail longer than the pending buffer is no sentence we could ever complete: dropped.
      if (tail <= kPendingSize) pending_.assign(work_.end() - tail, work_.end());
      break;
    }
    if (work_.size() == 1 && work_[0] == kSirfStart1) {
      // A read that ends between the two start bytes: the frame may go on in the next read.
      pending_.assign(work_.begin(), work_.end());
      break;
    }
    if (work_.size() >= 2 && work_[0] == kSirfStart1 && work_[1] == kSirfStart2) {
      protocol_ = kProtocolSirfBinary;
      if (work_.size() < 4) {
        pending_.assign(work_.begin(), work_.end());
        break;
      }
      size_t payloadLength = SirfU16(&work_[2]);
      size_t frameLength = payloadLength + kSirfFrameOverhead;
      // No frame this long fits the frame record: the length is garbage. The batch is dropped
      // and reception resynchronises on the next read that starts a sentence or a frame.
      if (payloadLength > kSirfMaxPayload) break;
      if (work_.size() < frameLength) {
        pending_.assign(work_.begin(), work_.end());
        break;
      }
      ProcessReceivedBlock(work_.data(), frameLength);
      work_.erase(work_.begin(), work_.begin() + frameLength);
      continuation = true;
      continue;
    }
    // Neither a sentence nor a frame: dropped; the next read that starts one resynchronises.
    if (hooks_.droppedChunk && !continuation && bytes && count)
      hooks_.droppedChunk(std::string_view(reinterpret_cast<const char*>(bytes), count));
    break;
  }
  if (hooks_.afterChunk) hooks_.afterChunk();
}

void GpsReceiver::ProcessReceivedBlock(const uint8_t* block, size_t length) {
  if (!block || length == 0) return;
  std::string_view text(reinterpret_cast<const char*>(block), length);
  {
    std::lock_guard lock(logMutex_);
    log_.Write(text, logging_);
  }
  InputProtocol protocol = Protocol();
  if (protocol == kProtocolNmea) {
    // The block ends where a C string would: at its first zero byte.
    ProcessNmeaBlock(text.substr(0, text.find('\0')));
  } else if (protocol == kProtocolSirfBinary) {
    if (!ProcessBinaryFrame(block, length)) return;  // an empty frame ends here, nothing sent
  }
  if (hooks_.perFixStep) hooks_.perFixStep(Fix());
}

void GpsReceiver::ProcessNmeaBlock(std::string_view block) {
  for (std::string_view sentence : SplitLines(block)) {
    Effects effects;
    GpsMessage message;
    message.protocol = kProtocolNmea;
    message.sentence = sentence;
    uint32_t cellId = CellId();  // asked outside the lock
    {
      std::lock_guard lock(mutex_);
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
      message.kind = fix_.lastKind;
      message.repeatKind = repeatKind_;
    }
    Fire(effects);
    HandOver(message);
  }
}

bool GpsReceiver::ProcessBinaryFrame(const uint8_t* frame, size_t length) {
  if (length < 4) return false;
  size_t payloadLength = std::min<size_t>(SirfU16(frame + 2), kSirfMaxPayload);
  payloadLength = std::min(payloadLength, length - 4);  // never copy past the block
  if (payloadLength == 0) return false;
  frame_.startWord = SirfU16(frame);
  frame_.payloadLength = uint16_t(payloadLength);
  std::copy(frame + 4, frame + 4 + payloadLength, frame_.payload);
  std::fill(frame_.payload + payloadLength, frame_.payload + kSirfMaxPayload, 0);
  GpsMessage message;
  message.protocol = kProtocolSirfBinary;
  message.frame = &frame_;
  uint32_t cellId = CellId();
  {
    std::lock_guard lock(mutex_);
    DecodeLocked(frame_, cellId);
    message.kind = fix_.lastKind;
    message.repeatKind = repeatKind_;
  }
  HandOver(message);
  return true;
}

}  // namespace norvane
