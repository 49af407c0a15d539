/*
 * Maps Qt key codes and modifiers to the program's virtual-key codes and modifier bits. Digits,
 * letters and function keys are computed from their ranges; the other keys are looked up in two
 * tables, and the keypad table is searched first when the keypad modifier is set.
 */
#include "platform/qt/qt_key_map.h"

#include "platform/window_host.h"

namespace norvane {

namespace {

struct KeyCode {
  int key;
  int vk;
};

// The first match wins, and several Qt keys share one code: Backtab reads as Tab, Enter as Return,
// and Plus gets the same code as Equal.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, vk::kPrior},
    {Qt::Key_PageDown, vk::kNext},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},
    // Shift with the digit row of a US layout
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
};

// Searched only with the keypad modifier, so the same Qt key then gives a different code: Asterisk
// yields 0x6A here but '8' from kKeys; comma and period share one code.
constexpr KeyCode kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

}  // namespace

int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers) {
  bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Qt::Key_7 gives '7' (0x37), or 0x60 + 7 = 0x67 with the keypad modifier.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 0x60 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
  if (keypad)
    for (const KeyCode& k : kKeypad)
      if (k.key == key) return k.vk;
  for (const KeyCode& k : kKeys)
    if (k.key == key) return k.vk;
  return 0;
}

unsigned ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
  unsigned result = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) result |= kModShift;
  if (modifiers.testFlag(Qt::ControlModifier)) result |= kModControl;
  if (modifiers.testFlag(Qt::AltModifier)) result |= kModAlt;
  return result;
}

}  // namespace norvane
