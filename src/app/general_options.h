#pragma once

#include "feature/options_feature.h"
#include "feature/window_control.h"

namespace norvane {

struct Program;

// The general option dialogs of the Options menu: speed options (1902: the speed unit reaches the
// receiver too), the NORV options (1903: the running values change at once), distance options
// (1905), the track storage (1916 to 1918), the hidden option (1998) and the all-options grid
// (1999). Languages (1920) says that only the built-in texts exist. UI thread.
class GeneralOptions : public OptionsFeature {
 public:
  GeneralOptions(Program& program, WindowControl& window) : program_(program), window_(window) {}

  int OnCommand(int id, intptr_t param) override;
  bool GridOpen() const override { return gridOpen_; }

 private:
  Program& program_;
  WindowControl& window_;
  bool gridOpen_ = false;
};

}  // namespace norvane
