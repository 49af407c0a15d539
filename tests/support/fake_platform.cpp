/*
 * Fakes for the platform services: most record what the code under test asked in public fields and
 * answer from queues the test fills beforehand, one answer per call from the front. An empty queue
 * falls back to a fixed answer, usually a cancel or failure. The serial port keeps its data in a
 * Shared block under a mutex, so a reader thread and the test can feed and drain it at once;
 * posted UI work likewise waits in a locked queue until RunPosted. RunDialog builds a FakeDialog,
 * runs the logic's OnInit, then one scripted interaction, and cancels the dialog if nothing ended
 * it.
 */
#include "support/fake_platform.h"

#include <algorithm>
#include <fstream>

namespace norvane::test {

bool FakeClock::SetSystemTime(const SYSTEMTIME& t, std::string& error) {
  // A refusal leaves utc and setTimes unchanged, so a test can check nothing was applied.
  if (refuseSetTime) {
    error = "Operation not permitted";
    return false;
  }
  setTimes.push_back(t);
  utc = t;
  return true;
}

void FakeUiThread::Send(const std::function<void()>& fn) {
  ++sent;
  fn();
}

void FakeUiThread::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(fn));
}

// Each function is taken out under the lock and run after it is released, so it may Post again
// without deadlock; such new work runs in this same call, as the loop stops only on an empty
// queue.
int FakeUiThread::RunPosted() {
  int count = 0;
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(mutex_);
      if (posted_.empty()) return count;
      fn = std::move(posted_.front());
      posted_.pop_front();
    }
    fn();
    ++count;
  }
}

void FakeTimers::Set(int id, unsigned ms) {
  // Setting a running id replaces its period; Kill logs period 0 even for an id that was not
  // running.
  running[id] = ms;
  log.emplace_back(id, ms);
}

void FakeTimers::Kill(int id) {
  running.erase(id);
  log.emplace_back(id, 0);
}

int FakeUi::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  messages.push_back({text, caption, flags});
  if (!messageAnswers.empty()) {
    int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
  }
  // With no scripted answer, Yes/No/Cancel boxes answer IDCANCEL, Yes/No boxes IDNO, all others
  // IDOK.
  if ((flags & 0xF) == kMbYesNoCancel) return IDCANCEL;
  return (flags & 0xF) == kMbYesNo ? IDNO : IDOK;
}

bool FakeUi::AskText(const std::string& title, const std::string& prompt, std::string& text) {
  // The prompt records the text as passed in, before an answer replaces it.
  prompts.push_back({title, prompt, text});
  if (textAnswers.empty()) return false;
  auto answer = textAnswers.front();
  textAnswers.pop_front();
  // A queued nullopt cancels like an empty queue, leaving text unchanged.
  if (!answer) return false;
  text = *answer;
  return true;
}

bool FakeUi::ChooseFromList(const std::string& title, const std::string& prompt, const std::vector<std::string>& items,
                            std::vector<bool>& marked, bool multiple) {
  listPrompts.push_back({title, prompt, items, multiple});
  if (listAnswers.empty()) return false;
  auto answer = listAnswers.front();
  listAnswers.pop_front();
  if (!answer) return false;
  // An answer shorter than the list is padded with false and a longer one is cut, so marked has
  // one entry per item.
  marked = *answer;
  marked.resize(items.size());
  return true;
}

int FakeUi::RunDialog(const DialogTemplate& dialog, DialogLogic& logic) {
  dialogsRun.push_back(dialog.name);
  // The fake lives only for this call, so tests inspect its controls inside the script.
  FakeDialog fake(dialog, logic);
  logic.OnInit(fake);
  if (!dialogScripts.empty()) {
    auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    // A script is still taken from the queue when OnInit already ended the dialog, but is not run.
    if (!fake.Ended()) script(fake);
  }
  // Cancel goes through Click, so the logic hears IDCANCEL as a command; if it does not call End
  // then, Result stays IDCANCEL.
  if (!fake.Ended()) fake.Cancel();
  return fake.Result();
}

// Open, save and folder choosers share this queue, so answers must be queued in the order they are
// asked.
std::optional<std::string> FakeUi::NextFile() {
  if (fileAnswers.empty()) return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::optional<std::string> FakeUi::OpenFile(const std::string&, const std::string& filter) {
  fileRequests.push_back("open|" + filter);
  return NextFile();
}
std::optional<std::string> FakeUi::SaveFile(const std::string&, const std::string& filter,
                                            const std::string& suggestedName) {
  fileRequests.push_back("save|" + filter + "|" + suggestedName);
  return NextFile();
}
std::optional<std::string> FakeUi::ChooseFolder(const std::string&) {
  fileRequests.push_back("folder");
  return NextFile();
}

std::optional<Colour> FakeUi::ChooseColour(Colour) {
  if (colourAnswers.empty()) return std::nullopt;
  auto answer = colourAnswers.front();
  colourAnswers.pop_front();
  return answer;
}

int FakeUi::PopupMenu(const std::vector<MenuItem>& items, int x, int y) {
  // The popup is recorded before an answer is taken; an empty queue returns 0.
  Popup& popup = popups.emplace_back(Popup{{}, x, y});
  for (const MenuItem& item : items) popup.texts.push_back(item.text);
  if (popupAnswers.empty()) return 0;
  int answer = popupAnswers.front();
  popupAnswers.pop_front();
  return answer;
}

void FakeListControl::Clear() {
  rows.clear();
  data.clear();
  selected.clear();
}

int FakeListControl::AddRow(const std::vector<std::string>& cells, uintptr_t d) {
  rows.push_back(cells);
  data.push_back(d);
  return int(rows.size()) - 1;
}

void FakeListControl::SetCell(int row, int column, const std::string& t) {
  if (row < 0 || row >= int(rows.size()) || column < 0) return;
  if (column >= int(rows[row].size())) rows[row].resize(column + 1);
  rows[row][column] = t;
}

void FakeListControl::DeleteRow(int row) {
  if (row < 0 || row >= int(rows.size())) return;
  // Row data goes with its row so RowData stays aligned; higher selected rows shift down, so
  // deleting row 1 turns {1, 3} into {2}.
  rows.erase(rows.begin() + row);
  data.erase(data.begin() + row);
  std::erase(selected, row);
  for (int& s : selected)
    if (s > row) --s;
}

void FakeListControl::Select(int row, bool on) {
  std::erase(selected, row);
  if (on) {
    selected.push_back(row);
    std::ranges::sort(selected);
  }
}

bool FakeSerialPort::Open(const std::string& path, unsigned baud, std::string& error) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->failOpen) {
    error = "No such file or directory";
    return false;
  }
  // The baud is only logged, as "/dev/ttyUSB0@4800" for example; it does not change LineSpeed.
  shared_->opened.push_back(path + "@" + std::to_string(baud));
  open_ = true;
  return true;
}

int FakeSerialPort::ReadChunk(std::span<uint8_t> buffer, unsigned) {
  // checked under the lock: bytes queued after Close never reach a read that was under way, as
  // a closed port gives no new data
  std::lock_guard lock(shared_->mutex);
  if (!open_) return -1;
  // An empty script returns 0 at once, whatever the timeout.
  if (shared_->chunks.empty()) return 0;
  auto& chunk = shared_->chunks.front();
  // A chunk larger than the buffer is handed out over several reads: 10 bytes into a 4-byte buffer
  // give 4, 4, then 2; a read never spans two chunks.
  size_t n = std::min(chunk.size(), buffer.size());
  std::copy_n(chunk.begin(), n, buffer.begin());
  chunk.erase(chunk.begin(), chunk.begin() + long(n));
  if (chunk.empty()) shared_->chunks.pop_front();
  return int(n);
}

bool FakeSerialPort::WriteRaw(std::span<const uint8_t> bytes) {
  if (!open_) return false;
  std::lock_guard lock(shared_->mutex);
  shared_->written.insert(shared_->written.end(), bytes.begin(), bytes.end());
  return true;
}

bool FakeLocationService::Open(const std::string& id) {
  // Only an id among the listed sensors opens; Latest then hands out each report once, oldest
  // first.
  for (const auto& s : sensors)
    if (s.id == id) {
      opened = id;
      return true;
    }
  return false;
}

std::optional<LocationReport> FakeLocationService::Latest() {
  if (opened.empty() || reports.empty()) return std::nullopt;
  auto r = reports.front();
  reports.pop_front();
  return r;
}

bool FakeSound::Record(const std::string& path, unsigned seconds) {
  recorded.push_back(path + ":" + std::to_string(seconds));
  return true;
}

bool FakeSound::RecordPcm(const PcmFormat& format, std::span<uint8_t> buffer) {
  // The entry is logged before the hook and the failure check, so a refused recording is logged
  // too.
  recorded.push_back("pcm:" + std::to_string(format.sampleRate) + ":" + std::to_string(format.channels) + ":" +
                     std::to_string(format.bitsPerSample) + ":" + std::to_string(buffer.size()));
  if (whileRecordingPcm) whileRecordingPcm();
  if (failPcm) return false;
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = uint8_t(i % 251);
  return true;
}

bool FakeHttp::Fetch(const std::string& url, const std::string& file) {
  // Every url is recorded, including unknown ones that fail.
  requests.push_back(url);
  auto found = bodies.find(url);
  if (found == bodies.end()) return false;
  if (file.empty()) return true;  // the body is dropped
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << found->second;
  // Reports whether the stream was still good after the body was written.
  return bool(out);
}

}  // namespace norvane::test
