// The command dispatch: a table of id ranges, each with its handler, tested in order.
#include <cstdio>

#include "app/command_routes.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "app/views.h"
#include "core/dialogs/distance_options_dialog.h"
#include "core/dialogs/speed_options_dialog.h"
#include "core/dialogs/xyz_dialog.h"
#include "settings/all_options.h"
#include "settings/hidden_option.h"
#include "settings/settings_store.h"
#include "settings/track_storage.h"

namespace norvane {

namespace {

constexpr const char* kSupportForumUrl = "https://norvane.example/forum";
constexpr const char* kDonateUrl = "https://norvane.example/donate";
constexpr const char* kSection = "cfg\\norv";

}  // namespace

const MainWindow::RouteHandler MainWindow::kHandlers[] = {
    {CommandRoute::PopupMenu, &MainWindow::PopupMenuCommand},
    {CommandRoute::Sirf, &MainWindow::SirfCommandRoute},
    {CommandRoute::ScreenSize, &MainWindow::ScreenSizeCommand},
    {CommandRoute::UserScreens, &MainWindow::OwnerCommand<CommandOwner::UserScreens>},
    {CommandRoute::Calculators, &MainWindow::OwnerCommand<CommandOwner::Calculators>},
    {CommandRoute::Waypoints, &MainWindow::OwnerCommand<CommandOwner::Waypoints>},
    {CommandRoute::Online, &MainWindow::OwnerCommand<CommandOwner::Online>},
    {CommandRoute::Contacts, &MainWindow::ContactsCommand},
    {CommandRoute::Tracks, &MainWindow::OwnerCommand<CommandOwner::Tracks>},
    {CommandRoute::CustomMaps, &MainWindow::OwnerCommand<CommandOwner::CustomMaps>},
    {CommandRoute::Associations, &MainWindow::OwnerCommand<CommandOwner::Associations>},
    {CommandRoute::ImportExport, &MainWindow::OwnerCommand<CommandOwner::ImportExport>},
    {CommandRoute::ViewWaypoint, &MainWindow::OwnerCommand<CommandOwner::ViewWaypoint>},
    {CommandRoute::Sport, &MainWindow::OwnerCommand<CommandOwner::Sport>},
    {CommandRoute::Map3D, &MainWindow::OwnerCommand<CommandOwner::Map3D>},
    {CommandRoute::DayColours, &MainWindow::DayColoursCommand},
    {CommandRoute::Main, &MainWindow::MainCommand},
    {CommandRoute::DebugPoint, &MainWindow::DebugPointCommand},
    {CommandRoute::MapAndTools, &MainWindow::MapAndToolsCommand},
    {CommandRoute::LiveMap, &MainWindow::OwnerCommand<CommandOwner::LiveMap>},
    {CommandRoute::Help, &MainWindow::HelpCommand},
    {CommandRoute::PickOk, &MainWindow::PickOkCommand},
    {CommandRoute::Back, &MainWindow::BackCommand},
    {CommandRoute::Options, &MainWindow::OptionsCommand},
};

void MainWindow::OnCommand(int id, intptr_t param) {
  CommandRoute route = RouteOf(id);
  for (const RouteHandler& h : kHandlers)
    if (h.route == route) return (this->*h.handler)(id, param);
}

int MainWindow::Owner(CommandOwner owner, int id, intptr_t param) {
  auto it = program_.hooks.commands.find(owner);
  if (it == program_.hooks.commands.end() || !it->second) return 0;
  return it->second(id, param);
}

void MainWindow::PopupMenuCommand(int id, intptr_t) {
  if (!popupMenu_) popupMenu_ = LoadMenu(99);
  size_t index = id == 7001 ? 0 : 1;
  if (popupMenu_->items.size() <= index) return;
  Point at = host_.CursorPosition();
  int chosen = program_.platform.ui.PopupMenu(popupMenu_->items[index].submenu, at.x, at.y);
  if (chosen != 0) PostCommand(chosen);
}

void MainWindow::SirfCommandRoute(int id, intptr_t param) {
  if (program_.receiver && program_.receiver->Protocol() == kProtocolPlatformGps) {
    program_.platform.ui.MessageBox("SIRF commands cannot be used when GPSApi is in use !", kCaption, kMbOk);
    return;
  }
  Owner(CommandOwner::Sirf, id, param);
}

void MainWindow::ScreenSizeCommand(int id, intptr_t) {
  static constexpr Size kSizes[] = {{240, 320}, {320, 240}, {240, 240}, {320, 320}, {480, 640}};
  Size s = kSizes[id - 801];
  host_.SetClientSize(s.width, s.height);
}

void MainWindow::DayColoursCommand(int, intptr_t) {
  SetScheme(0);
}

void MainWindow::MainCommand(int id, intptr_t param) {
  Ui& ui = program_.platform.ui;
  GpsCommands* gps = program_.gps;
  switch (id) {
    case 101:
      if (gps) gps->Setup();
      return;
    case 102:
      if (!gps || !gps->Connect()) ui.MessageBox("GPS Opening failed", kCaption, kMbOk | kMbIconError);
      return;
    case 103:
      if (gps) gps->Disconnect();
      return;
    case 104:
      if (gps) gps->TimeToSystem();
      return;
    case 105:
      powerFlag_ = true;
      return;  // the device power hook does nothing here
    case 195:
      program_.platform.shell.Open(kSupportForumUrl);
      return;
    case 196:
      program_.platform.shell.Open(kDonateUrl);
      return;
    case 197:
      return;  // the update check is not part of this build
    case 198:
      About();
      return;
    case 199:
      CloseWindow();
      return;
    case 217:
      ui.MessageBox(program_.Text(602), kCaption, kMbOk);
      return;
    default:
      SelectView(id, param);
  }
}

void MainWindow::DebugPointCommand(int, intptr_t) {
  double x = 0, y = 0, z = 0;
  if (!EnterXYZ(program_.platform.ui, &x, &y, &z, false) || !program_.hooks.worldToScreen) return;
  std::optional<Point> p = program_.hooks.worldToScreen(x, y);
  if (!p) return;
  char text[64];
  std::snprintf(text, sizeof text, "%u , %u", unsigned(p->x), unsigned(p->y));
  program_.platform.ui.MessageBox(text, kCaption, kMbOk);
}

void MainWindow::MapAndToolsCommand(int id, intptr_t param) {
  SimulationCommands* sim = program_.sim;
  switch (id) {
    case 322:
      SetScheme(1);
      return;
    case 323:
      SetScheme(2);
      return;
    case 329:
      return;  // the device key hook does nothing here
    case 337:
      StartPicking(337, 207, kPickingRequest);
      return;
    case 345:
      CycleView(true);
      return;
    case 346:
      CycleView(false);
      return;
    case 350:
    case 360:
      if (currentView_ != kViewPath) SelectView(id, param);
      Owner(CommandOwner::Map, id, param);
      return;
    case 355:
      program_.settings.uaa = !program_.settings.uaa;
      ClearRepaintThrottle();
      RequestRepaint();
      return;
    case 371:
    case 372:
      if (program_.receiver) program_.receiver->SetLogging(id == 371);
      return;
    case 378:
    case 379:
    case 380:
      if (sim) sim->SetMode(SimulationMode(id - 377));
      return;
    case 381:
      Owner(CommandOwner::ColourFont, id, param);
      return;
    case 347:  // the calibrator belongs to the raster maps
      Owner(CommandOwner::CustomMaps, id, param);
      return;
    case 387:
    case 388:
      StartPicking(id, 206, kPickingRequest);
      return;
    case 389:
      if (sim) sim->EditExisting();
      return;
    case 361:
      if (sim) sim->SendPositionAsWpl();
      return;
    case 399:
      program_.platform.list.Clear();
      return;
    case 503:
      Owner(CommandOwner::Tracks, id, param);
      return;
    case 501:
    case 502:
    case 504:
    case 505:
    case 506:
    case 507:
      Owner(CommandOwner::Stamping, id, param);
      return;
    default:
      if (id >= 331 && id <= 360) Owner(CommandOwner::Map, id, param);
  }
}

void MainWindow::HelpCommand(int, intptr_t) {
  program_.platform.shell.Open(program_.programDir + "/NORV.CHM");
}

void MainWindow::PickOkCommand(int, intptr_t) {
  if (!picking_) return;
  int state = pickingState_;
  bool trackPick = state == 387 || state == 388;
  std::optional<PickedWaypoint> waypoint;
  if (!trackPick) {
    if (program_.hooks.selectedWaypoint) waypoint = program_.hooks.selectedWaypoint();
    if (!waypoint) return;
  }
  if (previousView_ == -1 && waypoint) {
    OnCommand(201, 0);
    picking_ = false;
    pickingState_ = 0;
    OnCommand(1915, waypoint->param);
    return;
  }
  std::vector<int> rows = program_.platform.list.SelectedRows();
  int row = rows.empty() ? -1 : rows.front();
  int view = previousView_;
  ReturnToPreviousView();
  pickingState_ = 0;
  if (IsCalculatorView(view)) {
    if (program_.hooks.calculatorAddPoint) program_.hooks.calculatorAddPoint(view, *waypoint);
  } else if (state == 337) {
    if (program_.hooks.centreMapOn) program_.hooks.centreMapOn(*waypoint);
  } else if (trackPick) {
    if (program_.sim) program_.sim->LoadFromTrack(row, state == 387);
  } else {
    RequestRepaint();
  }
}

void MainWindow::BackCommand(int, intptr_t) {
  bool inList = currentView_ == kViewTracks || currentView_ == kViewWaypoints;
  if (!picking_ && inList && program_.hooks.listGoUp && program_.hooks.listGoUp(currentView_)) return;
  if (picking_)
    ReturnToPreviousView();
  else
    SelectView(201, 0);
  picking_ = false;
  pickingState_ = 0;
  SetListVisible(false);
  RequestRepaint();
}

void MainWindow::OptionsCommand(int id, intptr_t param) {
  Ui& ui = program_.platform.ui;
  XMLDocument& doc = *program_.main.document;
  SettingsValues& s = program_.settings;
  switch (id) {
    case 1902: {
      SpeedOptions options{s.smv, s.slw, s.sxv, s.dam};
      EditSpeedOptions(ui, options, [&](const SpeedOptions& o) {
        s.smv = o.smv, s.slw = o.slw, s.sxv = o.sxv, s.dam = o.dam;
        SetSettingInt(kSection, "smv", o.smv, doc);
        SetSettingInt(kSection, "slw", o.slw, doc);
        SetSettingInt(kSection, "sxv", o.sxv, doc);
        SetSettingInt(kSection, "dam", o.dam, doc);
        if (program_.receiver) {
          GpsReceiverSettings rs = program_.receiver->Settings();
          rs.speedUnit = o.smv;
          program_.receiver->SetSettings(rs);
        }
        RequestRepaint();
      });
      return;
    }
    case 1905: {
      DistanceOptions options{s.dmvl, s.dmvs};
      EditDistanceOptions(ui, *program_.texts, options, [&](const DistanceOptions& o) {
        s.dmvl = o.dmvl, s.dmvs = o.dmvs;
        SetSettingInt(kSection, "dmvl", o.dmvl, doc);
        SetSettingInt(kSection, "dmvs", o.dmvs, doc);
        RequestRepaint();
      });
      return;
    }
    case 1915:
      if (Owner(CommandOwner::Options, id, param) == 99) StartPicking(1915, 207, kPickingForAlarms);
      return;
    case 1916:
    case 1917:
    case 1918:
      RunTrackStorageCommand(id, ui, program_.main);
      return;
    case 1998:
      RunHiddenOptionCommand(ui, doc);
      return;
    case 1999:
      allOptionsOpen_ = true;
      RunAllOptions(ui, doc, program_.platform.serialPorts.List());
      allOptionsOpen_ = false;
      return;
    default:
      Owner(CommandOwner::Options, id, param);
  }
}

}  // namespace norvane
