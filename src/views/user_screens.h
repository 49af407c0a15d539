#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/ui.h"

namespace norvane {

class XMLDocument;

// User screens: the records, their storage and the item dialog. Everything here runs on the UI
// thread (the commands, the painting and the start-up's load).

// The user-screen commands of the View menu's "User" popup.
inline constexpr int kCmdScreenAddItem = 4991, kCmdScreenEditItem = 4992, kCmdScreenDeleteItem = 4993;
inline constexpr int kCmdScreenRemove = 4997, kCmdScreenSelect = 4998, kCmdScreenAdd = 4999;

// The item kinds in the dialog's order (kind = position + 1).
inline constexpr int kUserItemKindCount = 15;
enum UserItemKind : int {
  kItemNone = 0,
  kItemLongitude = 1,
  kItemLatitude = 2,
  kItemAltitude = 3,
  kItemSpeed = 4,
  kItemSpeedometer = 5,
  kItemAccelerometer = 6,
  kItemCompass = 7,
  kItemDirectionText = 8,
  kItemDirectionCompass = 9,
  kItemSatIndicator = 10,
  kItem2DMap = 11,
  kItem2DMapWithMap = 12,
  kItem3DMap = 13,
  kItem2DPolarMap = 14,
  kItem3DPolarMap = 15,
};
// "Longitude" ... "3D Polar Map".
const char* UserItemKindName(int kind);

// One item of a user screen: x, y, w, h are the left, top, right and bottom edges (pixels, or
// percent of the client width and height with `perc`).
struct USERITEM {
  std::string name;
  int kind = 0;
  float x = 0, y = 0, w = 0, h = 0;
  Rect drawn{};  // the pixel rectangle of the last painting
  bool perc = false;
  bool onClick = false;
  bool onDoubleClick = false;
  int colour = -1;  // -1 for none
};

struct USERSCREEN {
  std::string name;
  std::vector<USERITEM> items;
};

// The screens and the current one (not stored; 0 at start).
struct UserScreens {
  std::vector<USERSCREEN> screens;
  int current = 0;
  const USERSCREEN* Current() const {
    return current >= 0 && current < int(screens.size()) ? &screens[size_t(current)] : nullptr;
  }
  USERSCREEN* Current() { return current >= 0 && current < int(screens.size()) ? &screens[size_t(current)] : nullptr; }
};

// The "Screens" element under the root: one <s n=""> per screen with one <i n t x y w h perc cl
// dcl c> per item (x, y, w, h as their integer parts).
std::vector<USERSCREEN> LoadUserScreens(const XMLDocument& document);
// Rewrites the whole "Screens" element.
void StoreUserScreens(const std::vector<USERSCREEN>& screens, XMLDocument& document);

// An item's pixel rectangle on a client of `client` size: percentages of the width (x, w) and
// height (y, h) or the values themselves, integer parts; a bottom of 0 becomes top + the line
// height `lineHeight` (the height of "ABC" in the current font) + 2.
Rect UserItemRect(const USERITEM& item, Size client, int lineHeight);
// Whether an item shows now: double-click-only items while the double-click countdown is above
// 0, click-only items while the tap countdown is above 0.
bool UserItemVisible(const USERITEM& item, int tapCountdown, int doubleClickCountdown);

// DIALOG_USERSCREEN "User Screen".
inline constexpr int kUserItemList = 901;
inline constexpr int kUserItemX = 101, kUserItemY = 102, kUserItemW = 103, kUserItemH = 104, kUserItemColour = 105;
inline constexpr int kUserItemPercent = 201, kUserItemOnClick = 202, kUserItemOnDoubleClick = 203;
inline constexpr int kUserItemChooseColour = 301;
DialogTemplate UserScreenTemplate();
// Edits an item in the dialog; a fresh item (w 0) opens as w 50, h 0, percentages on. True on
// OK with the item changed; Cancel leaves it as it was. UI thread.
bool EditUserItem(Ui& ui, USERITEM& item);

}  // namespace norvane
