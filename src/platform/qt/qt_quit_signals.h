#pragma once

#include <functional>

namespace norvane {

// Turns SIGINT, SIGTERM and SIGHUP into a call of `onSignal` on the GUI thread (through a pipe
// that the signal handler writes and the event loop watches), so that Ctrl+C or a logout closes
// the window through its closing sequence instead of ending the process on the spot. One set of
// signals per process: a later call replaces the function; an empty one gives the signals their
// default action back. False when the pipe cannot be made.
bool InstallQuitSignals(std::function<void(int signal)> onSignal);

}  // namespace norvane
