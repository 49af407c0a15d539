#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "gps/gps_types.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/ui_thread.h"

namespace norvane {

// How the simulated reads advance through the list.
enum SimulationMode : int {
  kSimTapping = 1,  // one sentence per tap (Space, double-click, Shift held)
  kSimTimer = 2,    // one sentence a second, in order, round and round
  kSimPoint = 3,    // the chosen entry (a clicked position) once a second
};

enum class SaveOutcome { Saved, Cancelled, Failed };

// The simulated source: an in-memory list of sentences that the reader thread plays through the
// same framing and parsing as real input. The connection owns the reader thread and calls
// ReadChunk in place of a port read while the source is simulation; the main window calls the
// rest on the UI thread. One lock guards the list, the indexes and the mode; it is never held
// while the Ui or the UI thread is called.
//
// The caller checks what only it knows (the source is simulation, the view, a running source);
// the methods check the mode themselves.
class Simulation {
 public:
  // Starts in Tapping mode with the built-in list.
  Simulation(Ui& ui, UiThread& uiThread, Clock& clock);

  // --- Reader thread ---

  // Waits as the mode asks (Tapping: for a tap; Timer and Point: the pace, one second), then
  // copies the next entry followed by CR LF into `buffer` and returns its length. Returns 0 at
  // once, without producing a sentence, after Wake() (the source is closing). An entry that does
  // not fit the buffer with its CR LF is played as an empty line (CR LF only).
  int ReadChunk(std::span<uint8_t> buffer);

  // Closing the source: a waiting ReadChunk returns 0, and so does every read until Rearm().
  void Wake();
  // Opening the source again.
  void Rearm();

  // The wait of Timer and Point mode (one second); tests set 0.
  void SetPace(std::chrono::milliseconds pace);

  // --- UI thread ---

  SimulationMode Mode() const;
  // Takes effect at the next read; a read waiting for a tap re-checks the mode at once.
  void SetMode(SimulationMode mode);

  // Space key or double-click in the GPS view, when the source is simulation: in Tapping mode the
  // chosen index moves on, a waiting read is released and the title shows "Sim index: %u/%u".
  // Returns whether it tapped (the double-click then repaints).
  bool Tap();

  // A left click on a map at (x, y) in Point mode, when a source is running: the list becomes one
  // $GPRMCX sentence at that place (altitude 0, 50 km/h, a random course of 0 to 89 degrees),
  // which then repeats; the title shows "Sim move: %.3f,%.3f". Returns whether it did (the
  // caller repaints).
  bool PointClick(double x, double y);

  // Right click in the GPS view, when the source is simulation, in Tapping mode: offers the entry
  // after the chosen index (wrapping to the first) for editing and replaces it when confirmed.
  // Returns whether an entry changed.
  bool EditNextSentence();

  // Command 389: the list in the DIALOG_SIMDATA editor, one entry a line; closing the dialog
  // rebuilds the list from the text.
  void EditExisting();

  // Load from Track (388) once the track is chosen: the list becomes one $GPRMCX sentence per
  // point, 10 seconds apart from the current local time.
  void LoadTrack(std::span<const GPS_CURRENT> points);
  // Save Track as simulation data (387) once the track is chosen and loaded: asks for a .log file
  // and writes the list to it. Cancelling writes nothing and keeps the list.
  SaveOutcome SaveAsLog();

  // "-log" on the command line: the list becomes the file's lines (ReadSimulationFile). A file
  // that cannot be read leaves the list as it is and gives false, `why` (when given) naming it.
  bool LoadLogFile(const std::string& fileName, std::string* why = nullptr);

  // --- Any thread ---

  std::vector<std::string> Entries() const;
  void SetEntries(std::vector<std::string> entries);
  uint32_t CurrentIndex() const;
  uint32_t ChosenIndex() const;

 private:
  // Under the lock: the chosen index moves on and the tap event is set; returns the title.
  std::string TapLocked();
  std::string IndexTitle(uint32_t index) const;

  Ui& ui_;
  UiThread& uiThread_;
  Clock& clock_;

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  bool woken_ = false;
  bool tapEvent_ = false;  // auto-reset: one waiting read takes it
  std::vector<std::string> list_;
  uint32_t currentIndex_ = 0;
  uint32_t chosenIndex_ = 0;
  SimulationMode mode_ = kSimTapping;
  std::chrono::milliseconds pace_{1000};
};

}  // namespace norvane
