#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/fake_dialog.h"

namespace norvane::test {

// A manual clock: time moves only when the test says so.
class FakeClock : public Clock {
 public:
  uint32_t tick = 1000;
  SYSTEMTIME local{2026, 12, 0, 13, 9, 30, 0, 0};
  SYSTEMTIME utc{2026, 12, 0, 13, 8, 30, 0, 0};
  int utcMinusLocal = -60;
  bool refuseSetTime = false;
  std::vector<SYSTEMTIME> setTimes;

  void Advance(uint32_t ms) { tick += ms; }
  uint32_t TickCount() override { return tick; }
  SYSTEMTIME LocalTime() override { return local; }
  SYSTEMTIME SystemTime() override { return utc; }
  bool SetSystemTime(const SYSTEMTIME& t, std::string& error) override;
  int UtcMinusLocalMinutes() override { return utcMinusLocal; }
};

// The UI thread is the test's own thread: Send runs at once, Post queues until RunPosted.
class FakeUiThread : public UiThread {
 public:
  void Send(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  int RunPosted();                                   // returns how many ran
  bool IsUiThread() const override { return true; }  // Send runs at once wherever it is called
  int sent = 0;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
};

class FakeTimers : public Timers {
 public:
  std::map<int, unsigned> running;            // id -> period
  std::vector<std::pair<int, unsigned>> log;  // every Set; Kill logs period 0
  void Set(int id, unsigned ms) override;
  void Kill(int id) override;
};

// Scripted answers for every prompt and a record of what was asked. An unscripted message box
// answers IDOK (IDNO for Yes/No boxes); an unscripted prompt or chooser is cancelled; an
// unscripted dialog is cancelled.
class FakeUi : public Ui {
 public:
  struct Message {
    std::string text, caption;
    unsigned flags;
  };
  struct Prompt {
    std::string title, prompt, initial;
  };
  struct ListPrompt {
    std::string title, prompt;
    std::vector<std::string> items;
    bool multiple;
  };
  struct Popup {
    std::vector<std::string> texts;  // the items' texts, in order
    int x, y;
  };
  using DialogScript = std::function<void(FakeDialog&)>;

  std::deque<int> messageAnswers;
  std::deque<std::optional<std::string>> textAnswers;
  std::deque<std::optional<std::vector<bool>>> listAnswers;
  std::deque<DialogScript> dialogScripts;
  std::deque<std::optional<std::string>> fileAnswers;  // open, save and folder choosers
  std::deque<std::optional<Colour>> colourAnswers;
  std::deque<int> popupAnswers;

  std::vector<Message> messages;
  std::vector<Prompt> prompts;
  std::vector<ListPrompt> listPrompts;
  std::vector<Popup> popups;
  std::vector<std::string> dialogsRun;  // template names
  std::vector<std::string> titles;
  // every file chooser asked: "open|FILTER", "save|FILTER|SUGGESTED NAME" or "folder"
  std::vector<std::string> fileRequests;
  int repaints = 0;

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  bool AskText(const std::string& title, const std::string& prompt, std::string& text) override;
  bool ChooseFromList(const std::string& title, const std::string& prompt, const std::vector<std::string>& items,
                      std::vector<bool>& marked, bool multiple) override;
  int RunDialog(const DialogTemplate& dialog, DialogLogic& logic) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                      const std::string& suggestedName) override;
  std::optional<std::string> ChooseFolder(const std::string& title) override;
  std::optional<Colour> ChooseColour(Colour initial) override;
  bool ChooseFont(FontSpec& font) override { return false; }
  int PopupMenu(const std::vector<MenuItem>& items, int x, int y) override;
  void SetTitle(const std::string& title) override { titles.push_back(title); }
  void Repaint() override { ++repaints; }

 private:
  std::optional<std::string> NextFile();
};

class FakeListControl : public ListControl {
 public:
  bool visible = false;
  Colour text = 0, background = 0;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<uintptr_t> data;
  std::vector<int> selected;
  int scrolledToEnd = 0;

  void SetVisible(bool v) override { visible = v; }
  void SetColours(Colour t, Colour b) override { text = t, background = b; }
  void SetColumns(const std::vector<std::string>& headers) override { columns = headers; }
  void Clear() override;
  int AddRow(const std::vector<std::string>& cells, uintptr_t d) override;
  void SetCell(int row, int column, const std::string& t) override;
  void DeleteRow(int row) override;
  int RowCount() const override { return int(rows.size()); }
  uintptr_t RowData(int row) const override { return row >= 0 && row < int(data.size()) ? data[row] : 0; }
  std::vector<int> SelectedRows() const override { return selected; }
  void Select(int row, bool on) override;
  void AutoSizeColumns() override {}
  void ScrollToEnd() override { ++scrolledToEnd; }
  std::map<int, int> columnWidths;
  void SetColumnWidth(int column, int width) override { columnWidths[column] = width; }
};

// A serial port fed from a script of chunks; records what is written.
class FakeSerialPort : public SerialPort {
 public:
  struct Shared {
    std::mutex mutex;
    std::deque<std::vector<uint8_t>> chunks;
    std::vector<uint8_t> written;
    std::vector<std::string> opened;  // "path@baud"
    bool failOpen = false;
    unsigned lineSpeed = 0;  // the rate the port reports it uses; 0: the one asked for
  };
  explicit FakeSerialPort(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  bool Open(const std::string& path, unsigned baud, std::string& error) override;
  int ReadChunk(std::span<uint8_t> buffer, unsigned timeoutMs) override;
  bool WriteRaw(std::span<const uint8_t> bytes) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  unsigned LineSpeed() const override { return shared_->lineSpeed; }

 private:
  std::shared_ptr<Shared> shared_;
  std::atomic<bool> open_{false};  // Close may come from another thread than ReadChunk
};

class FakeSerialPorts : public SerialPorts {
 public:
  std::vector<std::string> present{"/dev/ttyUSB0"};
  std::shared_ptr<FakeSerialPort::Shared> shared = std::make_shared<FakeSerialPort::Shared>();
  std::vector<std::string> List() override { return present; }
  std::unique_ptr<SerialPort> Create() override { return std::make_unique<FakeSerialPort>(shared); }
};

class FakeLocationService : public LocationService {
 public:
  bool available = false;
  std::vector<LocationSensor> sensors;
  std::deque<LocationReport> reports;
  std::string opened;
  std::string lastError;  // the reason the service gives
  bool Available() override { return available; }
  std::string LastError() const override { return lastError; }
  std::vector<LocationSensor> Sensors() override { return sensors; }
  bool Open(const std::string& id) override;
  std::optional<LocationReport> Latest() override;
  void Close() override { opened.clear(); }
};

class FakeSound : public Sound {
 public:
  // Read them once the threads that play have ended.
  std::vector<std::string> played;  // "cue:NAME" or "file:PATH"
  std::vector<std::string> recorded;
  // Any thread may play, as the port allows.
  void PlayCue(const std::string& name) override { Add("cue:" + name); }
  void PlayFile(const std::string& path) override { Add("file:" + path); }
  void Stop() override { Add("stop"); }
  bool Record(const std::string& path, unsigned seconds) override;
  // Recordings into memory: each is logged as "pcm:RATE:CHANNELS:BITS:BYTES" and filled with
  // byte i = i % 251, or refused when failPcm is set.
  bool failPcm = false;
  std::function<void()> whileRecordingPcm;  // runs inside the recording (re-entrance tests)
  bool RecordPcm(const PcmFormat& format, std::span<uint8_t> buffer) override;

 private:
  void Add(std::string entry) {
    std::lock_guard lock(mutex_);
    played.push_back(std::move(entry));
  }
  std::mutex mutex_;
};

// Answers from a table of url -> body; an unknown url fails.
class FakeHttp : public HttpFetch {
 public:
  std::map<std::string, std::string> bodies;
  std::vector<std::string> requests;
  bool Fetch(const std::string& url, const std::string& file) override;
};

class FakeShell : public Shell {
 public:
  std::vector<std::string> opened;
  bool Open(const std::string& target) override {
    opened.push_back(target);
    return true;
  }
};

class FakeTray : public Tray {
 public:
  bool shown = false;
  std::string tooltip;
  void Show(const std::string& t) override { shown = true, tooltip = t; }
  void Hide() override { shown = false; }
};

class FakeLiveMap : public LiveMap {
 public:
  std::string url;
  std::vector<std::string> scripts;
  bool Open(const std::string& u) override {
    url = u;
    return true;
  }
  void RunScript(const std::string& s) override { scripts.push_back(s); }
  void Close() override { url.clear(); }
  bool IsOpen() const override { return !url.empty(); }
};

// All fakes together, with the Platform bundle that the features take.
struct FakePlatform {
  FakeUiThread uiThread;
  FakeUi ui;
  FakeTimers timers;
  FakeClock clock;
  FakeListControl list;
  FakeSerialPorts serialPorts;
  FakeLocationService location;
  FakeSound sound;
  FakeHttp http;
  FakeShell shell;
  FakeTray tray;
  FakeLiveMap liveMap;

  Platform Get() { return With(uiThread); }
  // The same with another UI thread (one that a test drives itself).
  Platform With(UiThread& thread) {
    return Platform{thread, ui, timers, clock, list, serialPorts, location, sound, http, shell, tray, liveMap};
  }
};

}  // namespace norvane::test
