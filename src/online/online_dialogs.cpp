/*
 * Builds the three online-service option dialogs (tracking, pursue and SMS tracking) together with
 * their logic. Each template is made once. Each dialog's OnInit shows its copied options. On OK
 * the controls are read into a fresh value, the texts are cut to the stored buffer size, and any
 * addresses are checked; only then are accept and End called. PeriodFromText and SettingText serve
 * all three OK paths.
 */
#include "online/online_dialogs.h"

#include <cctype>
#include <cstdio>

#include "online/pursuit.h"
#include "online/web_address.h"

namespace norvane {

namespace {

// The texts of the stored settings are 200-character buffers.
constexpr int kMaxSettingText = 199;

ControlTemplate Edit(int id, int x, int y, int w, int h, bool multi = false, bool numeric = false) {
  ControlTemplate c = MakeControl(id, multi ? ControlKind::MultiEdit : ControlKind::Edit, "", x, y, w, h);
  c.numeric = numeric;
  // Numeric edits take nine digits, so a typed period stays below 10^9; PeriodFromText still caps
  // the value on OK.
  c.maxLength = numeric ? 9 : multi ? 0 : kMaxSettingText;
  return c;
}

DialogTemplate MakeTrackingTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_TRACKINGOPTIONS";
  t.caption = "Tracking Options";
  t.width = 220;
  t.height = 112;
  t.controls = {
      MakeControl(kOnlineEnable, ControlKind::CheckBox, "Enable internet tracking", 7, 7, 200, 10),
      MakeControl(-1, ControlKind::Static, "Send every (seconds):", 7, 24, 90, 10),
      Edit(kOnlinePeriod, 100, 22, 50, 13, false, true),
      MakeControl(-1, ControlKind::Static, "URL (%1 x, %2 y, %3 z, %4 speed, %5 course, %6-%8 time):", 7, 42, 206, 10),
      Edit(kOnlineText, 7, 54, 206, 13),
      MakeControl(kOnlineSendNow, ControlKind::Button, "Send now", 7, 90, 60, 14),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 99, 90, 54, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 159, 90, 54, 14),
  };
  return t;
}

DialogTemplate MakePursueTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_PURSUEOPTIONS";
  t.caption = "Pursue Options";
  t.width = 220;
  t.height = 190;
  t.controls = {
      MakeControl(kOnlineEnable, ControlKind::CheckBox, "Enable pursue", 7, 7, 200, 10),
      MakeControl(-1, ControlKind::Static, "Poll every (seconds):", 7, 24, 90, 10),
      Edit(kOnlinePeriod, 100, 22, 50, 13, false, true),
      MakeControl(-1, ControlKind::Static, "URLs, one per line (%s: a changing number):", 7, 42, 206, 10),
      Edit(kOnlineText, 7, 54, 206, 60, true),
      MakeControl(-1, ControlKind::Static, kPursuitFormatText, 7, 118, 206, 48),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 99, 170, 54, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 159, 170, 54, 14),
  };
  return t;
}

DialogTemplate MakeSmsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_SMSTRACKINGOPTIONS";
  t.caption = "SMS tracking options";
  t.width = 220;
  t.height = 124;
  ControlTemplate text = Edit(kOnlineText, 80, 40, 133, 13);
  // The SMS text edit starts with kSmsTemplateText; OnInit replaces it only with a stored text
  // that is non-empty.
  text.text = kSmsTemplateText;
  t.controls = {
      MakeControl(kOnlineEnable, ControlKind::CheckBox, "Enable SMS tracking", 7, 7, 200, 10),
      MakeControl(-1, ControlKind::Static, "Send every (seconds):", 7, 24, 90, 10),
      Edit(kOnlinePeriod, 100, 22, 50, 13, false, true),
      MakeControl(-1, ControlKind::Static, "Text:", 7, 42, 70, 10),
      text,
      MakeControl(-1, ControlKind::Static, "Number:", 7, 60, 70, 10),
      Edit(kOnlineNumber, 80, 58, 133, 13),
      MakeControl(kOnlineSendNow, ControlKind::Button, "Send now", 7, 102, 60, 14),
      MakeControl(IDOK, ControlKind::DefaultButton, "OK", 99, 102, 54, 14),
      MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 159, 102, 54, 14),
  };
  return t;
}

std::string PeriodText(unsigned seconds) {
  char text[16];
  // Written with "%u" so that PeriodFromText reads back exactly this value.
  std::snprintf(text, sizeof text, "%u", seconds);
  return text;
}

// The stored texts are 200-character buffers: a longer text is cut at 199 bytes (never inside a
// UTF-8 character).
std::string SettingText(std::string text) {
  if (text.size() > size_t(kMaxSettingText)) {
    size_t n = kMaxSettingText;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.resize(n);
  }
  return text;
}

// Tells the user about an address that is not a web address; true when every address is one.
bool CheckAddresses(Ui& ui, const std::vector<std::string>& urls) {
  for (const std::string& url : urls) {
    // Empty entries, such as blank lines in the pursuit list, are skipped, not rejected.
    if (url.empty() || IsWebAddress(url)) continue;
    char text[512];
    // The address is cut to 400 bytes so the message fits the 512-byte buffer.
    std::snprintf(text, sizeof text, kNotWebAddressText, url.substr(0, 400).c_str());
    ui.MessageBox(text, kCaption, kMbOk | kMbIconWarning);
    // Stops at the first bad address, so the user sees one message.
    return false;
  }
  return true;
}

}  // namespace

const DialogTemplate& TrackingOptionsTemplate() {
  static const DialogTemplate kTemplate = MakeTrackingTemplate();
  return kTemplate;
}

const DialogTemplate& PursueOptionsTemplate() {
  static const DialogTemplate kTemplate = MakePursueTemplate();
  return kTemplate;
}

const DialogTemplate& SmsTrackingOptionsTemplate() {
  static const DialogTemplate kTemplate = MakeSmsTemplate();
  return kTemplate;
}

unsigned PeriodFromText(const std::string& text) {
  // 4294967 seconds, the largest value that still fits 32 bits once multiplied by 1000.
  constexpr unsigned kMaxSeconds = 0xFFFFFFFFu / 1000;
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  unsigned long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + unsigned(text[i] - '0');
    // Checking inside the loop keeps a long run of digits from overflowing value.
    if (value > kMaxSeconds) return kMaxSeconds;
  }
  return unsigned(value);
}

void TrackingOptionsDialog::OnInit(DialogControls& c) {
  c.SetCheck(kOnlineEnable, options_.enabled);
  c.SetText(kOnlinePeriod, PeriodText(options_.seconds));
  // While no address is stored, the example is shown; accepting it unchanged stores the example.
  c.SetText(kOnlineText, options_.url.empty() ? kTrackingExampleUrl : options_.url);
}

void TrackingOptionsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  if (id == kOnlineSendNow && event == ControlEvent::Clicked) {
    const std::string url = c.GetText(kOnlineText);
    // Sends the edit's current text, not the stored address, and only after it passes the check; a
    // null sendNow_ does nothing.
    if (CheckAddresses(ui_, {url}) && sendNow_) sendNow_(SettingText(url));
  } else if (id == IDOK) {
    TrackingOptions o;
    o.enabled = c.IsChecked(kOnlineEnable);
    o.seconds = PeriodFromText(c.GetText(kOnlinePeriod));
    o.url = SettingText(c.GetText(kOnlineText));
    // Returning without End leaves the dialog open and calls no accept.
    if (!CheckAddresses(ui_, {o.url})) return;
    accept_(o);
    c.End(IDOK);
  } else if (id == IDCANCEL) {
    c.End(IDCANCEL);
  }
}

void PursueOptionsDialog::OnInit(DialogControls& c) {
  c.SetCheck(kOnlineEnable, options_.enabled);
  c.SetText(kOnlinePeriod, PeriodText(options_.seconds));
  c.SetText(kOnlineText, options_.urls);
}

void PursueOptionsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  if (id == IDOK) {
    PursuitOptions o;
    o.enabled = c.IsChecked(kOnlineEnable);
    o.seconds = PeriodFromText(c.GetText(kOnlinePeriod));
    // The whole list shares the 199-byte cut, which is made before splitting, so the check sees
    // only the lines that remain.
    o.urls = SettingText(c.GetText(kOnlineText));
    if (!CheckAddresses(ui_, SplitPursuitUrls(o.urls))) return;
    accept_(o);
    c.End(IDOK);
  } else if (id == IDCANCEL) {
    c.End(IDCANCEL);
  }
}

void SmsTrackingOptionsDialog::OnInit(DialogControls& c) {
  c.SetCheck(kOnlineEnable, options_.enabled);
  c.SetText(kOnlinePeriod, PeriodText(options_.seconds));
  if (!options_.text.empty()) c.SetText(kOnlineText, options_.text);
  c.SetText(kOnlineNumber, options_.number);
}

void SmsTrackingOptionsDialog::OnCommand(DialogControls& c, int id, ControlEvent event) {
  if (id == kOnlineSendNow && event == ControlEvent::Clicked) {
    // Nothing is read from the edits here; sendNow_ takes no arguments.
    if (sendNow_) sendNow_();
  } else if (id == IDOK) {
    SmsTrackingOptions o;
    o.enabled = c.IsChecked(kOnlineEnable);
    o.seconds = PeriodFromText(c.GetText(kOnlinePeriod));
    // The SMS text and number are only cut to size; the SMS dialog checks no address.
    o.text = SettingText(c.GetText(kOnlineText));
    o.number = SettingText(c.GetText(kOnlineNumber));
    accept_(o);
    c.End(IDOK);
  } else if (id == IDCANCEL) {
    c.End(IDCANCEL);
  }
}

}  // namespace norvane
