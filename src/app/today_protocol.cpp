/*
 * Frames the Today exchange: EncodeTodayFrame writes the four header words and then the data, and
 * TodayFrameReader buffers fed bytes and cuts whole frames off the front. TodayFeed turns an
 * announce or a request into the one frame to send back. Once the reader has failed it stays
 * failed, and Feed and Next do nothing more.
 */
#include "app/today_protocol.h"

#include "app/single_instance.h"

namespace norvane {

std::vector<uint8_t> EncodeTodayFrame(const TodayFrame& frame) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kTodayFrameHeader + frame.data.size());
  for (uint32_t value : {uint32_t(frame.kind), frame.wParam, frame.lParam, uint32_t(frame.data.size())}) {
    auto le = EncodeLe32(value);
    bytes.insert(bytes.end(), le.begin(), le.end());
  }
  bytes.insert(bytes.end(), frame.data.begin(), frame.data.end());
  return bytes;
}

void TodayFrameReader::Feed(std::span<const uint8_t> bytes, uint32_t nowMs) {
  if (failed_ || bytes.empty()) return;
  // The clock starts only when the buffer goes from empty to holding bytes, so later feeds that
  // carry the rest of the same frame do not restart it.
  if (pending_.empty()) partialSinceMs_ = nowMs;
  lastFeedMs_ = nowMs;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

bool TodayFrameReader::PartialOlderThan(uint32_t nowMs, uint32_t timeoutMs) const {
  // Unsigned subtraction keeps working across a wrap: since 4294967290 and now 10 give 16 ms.
  return !failed_ && !pending_.empty() && uint32_t(nowMs - partialSinceMs_) >= timeoutMs;
}

std::optional<TodayFrame> TodayFrameReader::Next() {
  if (failed_ || pending_.size() < kTodayFrameHeader) return std::nullopt;
  uint32_t kind = DecodeLe32(pending_.data());
  uint32_t size = DecodeLe32(pending_.data() + 12);
  if ((kind != uint32_t(TodayFrameKind::TodayMessage) && kind != uint32_t(TodayFrameKind::CopyData)) ||
      size > kTodayMaxFrameData) {
    failed_ = true;
    pending_.clear();
    return std::nullopt;
  }
  // A valid header whose data has not all arrived leaves the buffer untouched, so a later Feed can
  // complete it.
  if (pending_.size() < kTodayFrameHeader + size) return std::nullopt;
  TodayFrame frame;
  frame.kind = TodayFrameKind(kind);
  frame.wParam = DecodeLe32(pending_.data() + 4);
  frame.lParam = DecodeLe32(pending_.data() + 8);
  frame.data.assign(pending_.begin() + kTodayFrameHeader, pending_.begin() + kTodayFrameHeader + size);
  pending_.erase(pending_.begin(), pending_.begin() + kTodayFrameHeader + size);
  // Leftover bytes began arriving no later than the last Feed, so that tick is the closest start
  // known for them.
  partialSinceMs_ = lastFeedMs_;  // the next frame is timed from the last feed
  return frame;
}

std::optional<TodayFeed::Send> TodayFeed::OnTodayMessage(int connection, uint32_t wParam, uint32_t lParam,
                                                         const std::function<TodayRecordBytes()>& buildRecord) {
  // An announcement replaces any earlier display, and the reply goes back on the announcing
  // connection.
  if (wParam == 0) {
    display_ = connection;
    displayWindowId_ = lParam;
    return Send{connection, EncodeTodayFrame({TodayFrameKind::TodayMessage, 0, mainWindowId_, {}})};
  }
  if (!display_) return std::nullopt;
  TodayRecordBytes record = buildRecord();
  TodayFrame copy{TodayFrameKind::CopyData, mainWindowId_, 0, std::vector<uint8_t>(record.begin(), record.end())};
  return Send{*display_, EncodeTodayFrame(copy)};
}

}  // namespace norvane
