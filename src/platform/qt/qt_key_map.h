#pragma once

#include <Qt>

namespace norvane {

// The virtual-key code of a Qt key (platform/window_host.h vk::): letters and digits as their
// upper-case characters (Shift+digit on a US layout still gives the digit), keypad digits and
// operators as the keypad codes, F1 to F24 from 0x70. 0 for keys without a code.
int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);

// KeyModifiers bits (Shift, Control, Alt) of Qt modifiers.
unsigned ModifiersFromQt(Qt::KeyboardModifiers modifiers);

}  // namespace norvane
