// The hand-over of the parsed messages to the main window. Synchronous: the messages of a block
// go over in one UiThread::Send while the reader waits. Queued: the block joins a ring that the
// UI thread empties (one posted call while blocks wait) as the reader parses the next one; the reader
// waits only when every block of the ring is taken.
//
// What the window sees does not change between the two: every message carries the fix and the
// table as that message left them, copied on the reader thread, and the reader does its own work
// (parsing, the per-fix step and its writes into the live fix) in the same order either way. The
// cues, requests and dropped text of a queued block run on the UI thread in their place among
// its messages. What moves is when the reader's per-fix step runs against the window's handling:
// a queued block's step may come before the window handled that block, and the hooks'
// stepAfterWindow keeps the old order where the window's per-fix work depends on it.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gps/gps_receiver.h"

namespace norvane {

GpsReceiver::HandOverBlock::HandOverBlock() {
  messages.reserve(kMessages);
  fixes.reserve(kMessages);
  tables.resize(kTables);
  tableOthers.resize(kTables);
  events.reserve(kMessages);
  text.reserve(kText);
}

void GpsReceiver::HandOverBlock::Clear() {
  messages.clear();
  fixes.clear();
  tableCount = 0;
  events.clear();
  text.clear();
}

void GpsReceiver::SetHooks(GpsReceiverHooks hooks) {
  hooks_ = std::move(hooks);
  std::lock_guard lock(queueMutex_);
  if (queuedCount_ > 0) return;  // a reader is under way: the ring stays as it is
  ring_ = std::max<size_t>(hooks_.queueBlocks, 1);
  while (blocks_.size() < ring_) blocks_.push_back(std::make_unique<HandOverBlock>());
  head_ = tail_ = 0;
}

// Reader thread, queued hand-over, outside the receiver's lock: the block being filled has room
// for one more message with `text` bytes of text, a table copy and one event (a full one is
// handed over first);
// when the ring is full this waits for the UI thread to hand a block back.
void GpsReceiver::PrepareBlock(size_t text) {
  if (queueClosed_) return;
  if (fillReady_) {
    const HandOverBlock& b = Block();
    if (b.messages.size() < HandOverBlock::kMessages && b.tableCount < HandOverBlock::kTables &&
        b.events.size() < HandOverBlock::kMessages && b.text.size() + text <= HandOverBlock::kText)
      return;
    FlushHandOver();
  }
  std::unique_lock lock(queueMutex_);
  queueChanged_.wait(lock, [&] { return queuedCount_ < ring_ || queueClosed_; });
  fillReady_ = !queueClosed_;
}

bool GpsReceiver::BlockFull() {
  if (Queuing() && !fillReady_) return false;
  const HandOverBlock& b = Block();
  return b.messages.size() >= HandOverBlock::kMessages || b.tableCount >= HandOverBlock::kTables;
}

// Under the lock: the message joins the block with a copy of the fix, and of the table when it
// changed since the block's last copy (the first message of a block always takes one). A table
// copy takes the satellites of other systems that are listed, and clears what the slot's last
// copy held beyond them, so it is the whole table as it stood. A queued block also keeps the
// sentence's text and the frame record: the reader's buffers are reused before the UI thread
// gets to them.
void GpsReceiver::QueueLocked(GpsMessage message) {
  if (!hooks_.onGpsData) return;
  const bool queuing = Queuing();
  if (queuing && (queueClosed_ || !fillReady_)) return;  // the window is gone
  HandOverBlock& b = Block();
  if (queuing) {
    if (!message.sentence.empty()) {
      const size_t start = b.text.size();
      b.text.insert(b.text.end(), message.sentence.begin(), message.sentence.end());
      message.sentence = std::string_view(b.text.data() + start, message.sentence.size());
    }
    if (message.frame) {
      b.frame = *message.frame;
      message.frame = &b.frame;
    }
  }
  b.fixes.push_back(fix_);
  if (tableChanged_ || b.tableCount == 0) {
    size_t slot = b.tableCount++;
    GPS_SATELLITES& copy = b.tables[slot];
    int32_t others = std::clamp(satellites_.otherCount, 0, kOtherSatelliteSlots);
    std::memcpy(static_cast<void*>(&copy), &satellites_,
                offsetof(GPS_SATELLITES, others) + sizeof(GPS_SATELLITE) * size_t(others));
    for (int32_t i = others; i < b.tableOthers[slot]; ++i) copy.others[i] = GPS_SATELLITE{};
    b.tableOthers[slot] = others;
    tableChanged_ = false;
  }
  message.fix = &b.fixes.back();
  message.satellites = &b.tables[b.tableCount - 1];
  message.satelliteDataChanged = satelliteDataChanged_;
  b.messages.push_back(message);  // the reserved room never moves: a full block is handed over first
}

// Queued hand-over, reader thread: the cues and requests of the sentence about to join the block
// run before it.
void GpsReceiver::QueueEventLocked(const Effects& effects) {
  if (queueClosed_ || !fillReady_) return;
  HandOverBlock& b = Block();
  HandOverEvent event;
  event.before = b.messages.size();
  event.effects = effects;
  b.events.push_back(event);
}

// Text for the monitor: after the messages before it.
void GpsReceiver::HandOverDropped(std::string_view text) {
  if (!Queuing()) {
    FlushHandOver();
    if (hooks_.droppedChunk) hooks_.droppedChunk(text);
    return;
  }
  if (!hooks_.droppedChunk) return;
  text = text.substr(0, HandOverBlock::kText);
  PrepareBlock(text.size());
  if (queueClosed_ || !fillReady_) return;
  HandOverBlock& b = Block();
  HandOverEvent event;
  event.before = b.messages.size();
  event.dropped = true;
  event.textStart = b.text.size();
  event.textLength = text.size();
  b.text.insert(b.text.end(), text.begin(), text.end());
  b.events.push_back(event);
}

// Synchronous: the block to the UI thread in one Send, in order; the reader waits until all was
// handled. Queued: the block joins the ring and one call to handle it is posted.
void GpsReceiver::FlushHandOver() {
  if (!Queuing()) {
    HandOverBlock& b = Block();
    if (b.Empty()) return;
    uiThread_.Send([this, &b] { RunBlock(b); });
    b.Clear();
    return;
  }
  if (!fillReady_) return;
  HandOverBlock& b = Block();
  if (queueClosed_) {
    b.Clear();
    return;
  }
  if (b.Empty()) return;
  bool post = false;
  {
    std::lock_guard lock(queueMutex_);
    ++queuedCount_;
    head_ = (head_ + 1) % ring_;
    post = !drainPosted_;  // a drain on its way takes this block too: no second wake-up
    drainPosted_ = true;
  }
  fillReady_ = false;
  if (post) uiThread_.Post([this] { DrainOne(); });
}

// Reader thread: the per-fix step of the block just handed over, after the window's handling of
// every queued block when the step asks for that.
void GpsReceiver::RunPerFixStep() {
  if (!hooks_.perFixStep) return;
  if (Queuing() && hooks_.stepAfterWindow && hooks_.stepAfterWindow()) {
    std::unique_lock lock(queueMutex_);
    queueChanged_.wait(lock, [&] { return queuedCount_ == 0 || queueClosed_; });
  }
  hooks_.perFixStep(Fix());
}

// UI thread: the block's events and messages in their order.
void GpsReceiver::RunBlock(const HandOverBlock& b) {
  const size_t n = b.messages.size();
  size_t e = 0;
  for (size_t i = 0; i <= n; ++i) {
    for (; e < b.events.size() && b.events[e].before == i; ++e) {
      const HandOverEvent& event = b.events[e];
      if (!event.dropped)
        Fire(event.effects);
      else if (hooks_.droppedChunk)
        hooks_.droppedChunk(std::string_view(b.text.data() + event.textStart, event.textLength));
    }
    if (i < n && hooks_.onGpsData) hooks_.onGpsData(b.messages[i]);
  }
}

// UI thread, one posted call while blocks wait: every queued block, oldest first, until the ring
// is empty (a block queued meanwhile is taken by the same call). A call that comes while a block
// is being handled (a nested event loop inside a step) is left to the call under way, which goes
// on with the next block after its own, so the blocks keep their order.
void GpsReceiver::DrainOne() {
  if (draining_) return;
  draining_ = true;
  for (;;) {
    HandOverBlock* b = nullptr;
    {
      std::lock_guard lock(queueMutex_);
      if (queuedCount_ == 0 || queueClosed_) {
        drainPosted_ = false;  // the reader posts again for its next block
        break;
      }
      b = blocks_[tail_].get();
    }
    RunBlock(*b);
    b->Clear();
    {
      std::lock_guard lock(queueMutex_);
      tail_ = (tail_ + 1) % ring_;
      --queuedCount_;
    }
    queueChanged_.notify_all();
  }
  draining_ = false;
}

void GpsReceiver::DrainHandOver() {
  while (!draining_) {
    {
      std::lock_guard lock(queueMutex_);
      if (queuedCount_ == 0 || queueClosed_) return;
    }
    DrainOne();
  }
}

void GpsReceiver::CloseHandOver() {
  {
    std::lock_guard lock(queueMutex_);
    queueClosed_ = true;
  }
  queueChanged_.notify_all();
}

}  // namespace norvane
