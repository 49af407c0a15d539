/*
 * Plays a stored list of NMEA sentences as if they were read from a port. On the reader thread,
 * ReadChunk waits as the mode asks and emits one CR LF line. On the UI thread, tapping, clicking,
 * editing and loading change the list and the indexes under mutex_, and notify wake_ to release a
 * waiting read. currentIndex_ is the entry the next read plays; chosenIndex_ is the entry that
 * Tapping and Point return to after each read. Wake and Rearm bracket the closing and reopening of
 * the source.
 */
#include "gps/simulation.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/number_text.h"
#include "gps/simulation_data_dialog.h"
#include "gps/simulation_list.h"

namespace norvane {

Simulation::Simulation(Ui& ui, UiThread& uiThread, Clock& clock)
    : ui_(ui), uiThread_(uiThread), clock_(clock), list_(BuiltInSimulationList()) {}

// --- Reader thread ---

int Simulation::ReadChunk(std::span<uint8_t> buffer) {
  std::string title;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Checking woken_ first makes every read after Wake return 0 without waiting.
    if (woken_) return 0;
    if (mode_ == kSimTapping) {
      // A mode change releases the wait too, so that switching to Timer starts playing at once
      // rather than after a tap that Timer mode never gives.
      wake_.wait(lock, [&] { return woken_ || tapEvent_ || mode_ != kSimTapping; });
      if (woken_) return 0;
      // A wake caused by a mode change carries no tap, so the loop re-reads the mode and, in
      // Timer, waits out the pace.
      if (!tapEvent_) continue;
      tapEvent_ = false;
      break;
    }
    // Only Timer and Point reads set the title here; in Tapping, Tap sets it.
    wake_.wait_for(lock, pace_, [&] { return woken_; });
    if (woken_) return 0;
    title = IndexTitle(currentIndex_);
    break;
  }
  // The buffer needs room for at least the CR LF.
  if (buffer.size() < 2) return 0;

  // The list may have been replaced by a shorter one since the index was set.
  if (currentIndex_ >= list_.size()) currentIndex_ = chosenIndex_ = 0;
  std::string_view entry = list_.empty() ? std::string_view() : std::string_view(list_[currentIndex_]);
  if (entry.size() > buffer.size() - 2) entry = {};  // does not fit: an empty line, dropped by the framing
  if (!entry.empty()) std::memcpy(buffer.data(), entry.data(), entry.size());
  buffer[entry.size()] = '\r';
  buffer[entry.size() + 1] = '\n';
  const int length = int(entry.size() + 2);

  // Timer steps through the list; Tapping and Point go back to chosenIndex_ as it stands now.
  if (mode_ == kSimTimer)
    ++currentIndex_;
  else
    currentIndex_ = chosenIndex_;
  // Past the end, both indexes go back to 0.
  if (currentIndex_ >= list_.size()) currentIndex_ = chosenIndex_ = 0;
  // The lock is released before posting, so it is never held while the UI thread is called.
  lock.unlock();

  // The title is captured by value; ui_ is captured by reference, so the Ui must still exist when
  // the task runs.
  if (!title.empty()) uiThread_.Post([&ui = ui_, title] { ui.SetTitle(title); });
  return length;
}

void Simulation::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  // notify_all releases a read waiting for a tap as well as one waiting out the pace.
  wake_.notify_all();
}

void Simulation::Rearm() {
  std::lock_guard lock(mutex_);
  woken_ = false;
}

void Simulation::SetPace(std::chrono::milliseconds pace) {
  std::lock_guard lock(mutex_);
  pace_ = pace;
}

// --- UI thread ---

SimulationMode Simulation::Mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

void Simulation::SetMode(SimulationMode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
  // A read waiting for a tap re-checks its predicate, which includes the mode.
  wake_.notify_all();
}

std::string Simulation::IndexTitle(uint32_t index) const {
  return "Sim index: " + std::to_string(index) + "/" + std::to_string(list_.size());
}

std::string Simulation::TapLocked() {
  ++chosenIndex_;
  tapEvent_ = true;
  wake_.notify_all();
  return IndexTitle(chosenIndex_);
}

bool Simulation::Tap() {
  std::string title;
  {
    std::lock_guard lock(mutex_);
    if (mode_ != kSimTapping) return false;
    // The title is built under the lock and shown after the lock is released.
    title = TapLocked();
  }
  ui_.SetTitle(title);
  return true;
}

bool Simulation::PointClick(double x, double y) {
  if (Mode() != kSimPoint) return false;
  // rand() % 90 gives a whole number of degrees from 0 to 89.
  const double course = std::rand() % 90;
  std::string sentence = PointClickSentence(clock_.LocalTime(), x, y, course);
  {
    std::lock_guard lock(mutex_);
    // currentIndex_ is left as it is; the read's range check brings it back to 0 when it lies past
    // the single entry.
    list_.assign(1, std::move(sentence));
    chosenIndex_ = 0;
    tapEvent_ = true;
    wake_.notify_all();
  }
  ui_.SetTitle("Sim move: " + FixedText(x, 3) + "," + FixedText(y, 3));
  return true;
}

bool Simulation::EditNextSentence() {
  size_t index;
  std::string text;
  {
    std::lock_guard lock(mutex_);
    if (mode_ != kSimTapping || list_.empty()) return false;
    // Example: with 5 entries and chosenIndex_ 4, index 5 wraps to 0.
    index = size_t(chosenIndex_) + 1;
    if (index >= list_.size()) index = 0;
    text = list_[index];
  }
  if (!ui_.AskText("Simulation string", "Enter new simulation:", text)) return false;
  std::lock_guard lock(mutex_);
  if (index >= list_.size()) return false;
  list_[index] = std::move(text);
  return true;
}

void Simulation::EditExisting() {
  std::string text = JoinSimulationText(Entries());
  SimulationDataDialog logic(text);
  ui_.RunDialog(SimulationDataDialogTemplate(), logic);
  // When the dialog is not closed, the list keeps its entries.
  if (logic.Closed()) SetEntries(SplitSimulationText(text));
}

void Simulation::LoadTrack(std::span<const GPS_CURRENT> points) {
  SetEntries(TrackToSimulationList(points, clock_.LocalTime()));
}

SaveOutcome Simulation::SaveAsLog() {
  auto fileName = ui_.SaveFile("Save Track as simulation data", "LOG files|*.log", "");
  // No name or an empty name counts as a cancel, and nothing is written.
  if (!fileName || fileName->empty()) return SaveOutcome::Cancelled;
  return WriteSimulationFile(*fileName, Entries()) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool Simulation::LoadLogFile(const std::string& fileName, std::string* why) {
  auto entries = ReadSimulationFile(fileName, why);
  if (!entries) return false;
  SetEntries(std::move(*entries));
  return true;
}

// --- Any thread ---

std::vector<std::string> Simulation::Entries() const {
  std::lock_guard lock(mutex_);
  return list_;
}

void Simulation::SetEntries(std::vector<std::string> entries) {
  std::lock_guard lock(mutex_);
  // The indexes are kept; ReadChunk resets them to 0 when they fall past the new list's end.
  list_ = std::move(entries);
}

uint32_t Simulation::CurrentIndex() const {
  std::lock_guard lock(mutex_);
  return currentIndex_;
}

uint32_t Simulation::ChosenIndex() const {
  std::lock_guard lock(mutex_);
  return chosenIndex_;
}

}  // namespace norvane
