#pragma once

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

// The three option dialogs of the online services. Each logic edits a copy of the values and
// hands it to `accept` on OK (which stores the settings and restarts the timer); Cancel changes
// nothing. Control ids: check box 201 (enabled), edit 101 (period in seconds, "%u"), edit 102
// (address or list; the SMS text), edit 103 (SMS number), button 9 "Send now". UI thread.

inline constexpr int kOnlineEnable = 201, kOnlinePeriod = 101, kOnlineText = 102, kOnlineNumber = 103;
inline constexpr int kOnlineSendNow = 9;

// The address the tracking edit shows while none is stored.
inline constexpr const char* kTrackingExampleUrl = "http://www.example.com/track.php?x=%1&y=%2&z=%3&s=%4";
// The expected answer format the pursuit dialog shows.
inline constexpr const char* kPursuitFormatText =
    "The urls must output the format:\r\n<p>\r\n\t<x>1.032</x>\r\n\t<y>33.113</y>\r\n</p>";
inline constexpr const char* kSmsTemplateText = "My position is $x $y $z";
// Told when OK finds an address that is not http or https; the dialog stays open.
inline constexpr const char* kNotWebAddressText = "Only web addresses (http:// or https://) can be used here:\r\n%s";

const DialogTemplate& TrackingOptionsTemplate();     // DIALOG_TRACKINGOPTIONS
const DialogTemplate& PursueOptionsTemplate();       // DIALOG_PURSUEOPTIONS
const DialogTemplate& SmsTrackingOptionsTemplate();  // DIALOG_SMSTRACKINGOPTIONS

// A period as the edit holds it: digits read as "%u" would (leading digits, 0 for none), capped
// so that the period in milliseconds fits 32 bits.
unsigned PeriodFromText(const std::string& text);

struct TrackingOptions {
  bool enabled = false;
  unsigned seconds = 0;
  std::string url;
};

class TrackingOptionsDialog : public DialogLogic {
 public:
  // `sendNow` runs one tracking send with the address in the edit now.
  TrackingOptionsDialog(Ui& ui, TrackingOptions options, std::function<void(const TrackingOptions&)> accept,
                        std::function<void(const std::string& url)> sendNow)
      : ui_(ui), options_(std::move(options)), accept_(std::move(accept)), sendNow_(std::move(sendNow)) {}
  void OnInit(DialogControls& c) override;
  void OnCommand(DialogControls& c, int id, ControlEvent event) override;

 private:
  Ui& ui_;
  TrackingOptions options_;
  std::function<void(const TrackingOptions&)> accept_;
  std::function<void(const std::string&)> sendNow_;
};

struct PursuitOptions {
  bool enabled = false;
  unsigned seconds = 0;
  std::string urls;  // one per line, "\r\n" between lines
};

class PursueOptionsDialog : public DialogLogic {
 public:
  PursueOptionsDialog(Ui& ui, PursuitOptions options, std::function<void(const PursuitOptions&)> accept)
      : ui_(ui), options_(std::move(options)), accept_(std::move(accept)) {}
  void OnInit(DialogControls& c) override;
  void OnCommand(DialogControls& c, int id, ControlEvent event) override;

 private:
  Ui& ui_;
  PursuitOptions options_;
  std::function<void(const PursuitOptions&)> accept_;
};

struct SmsTrackingOptions {
  bool enabled = false;
  unsigned seconds = 0;
  std::string text;
  std::string number;
};

class SmsTrackingOptionsDialog : public DialogLogic {
 public:
  SmsTrackingOptionsDialog(SmsTrackingOptions options, std::function<void(const SmsTrackingOptions&)> accept,
                           std::function<void()> sendNow)
      : options_(std::move(options)), accept_(std::move(accept)), sendNow_(std::move(sendNow)) {}
  void OnInit(DialogControls& c) override;
  void OnCommand(DialogControls& c, int id, ControlEvent event) override;

 private:
  SmsTrackingOptions options_;
  std::function<void(const SmsTrackingOptions&)> accept_;
  std::function<void()> sendNow_;
};

}  // namespace norvane
