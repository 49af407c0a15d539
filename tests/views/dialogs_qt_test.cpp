// The scheme's dialogs as the Qt dialog host shows them: every control inside the dialog and
// none over another, and a run through the real host. The pictures go to the gallery folder
// ($NORVANE_VIEWS_PNG_DIR) when it is set.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_ui.h"
#include "qt/qt_test_support.h"
#include "views/background_options_dialog.h"
#include "views/colour_options_dialog.h"

namespace norvane {
namespace {

// Dialog logic that does nothing, so the host shows only what the template lays out.
class NoLogic : public DialogLogic {
 public:
  void OnInit(DialogControls&) override {}
  void OnCommand(DialogControls&, int, ControlEvent) override {}
};

// Writes a grab of the widget as PNG only when NORVANE_VIEWS_PNG_DIR is set and non-empty,
// creating the folder first if needed.
void SavePicture(QWidget* w, const char* name) {
  const char* folder = std::getenv("NORVANE_VIEWS_PNG_DIR");
  if (!folder || !*folder) return;
  QDir().mkpath(folder);
  w->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

TEST(SchemeDialogs, ControlsLieInsideTheDialogAndApart) {
  for (const DialogTemplate& t : {ColourOptionsTemplate(), BackgroundOptionsTemplate()}) {
    SCOPED_TRACE(t.name);
    NoLogic logic;
    QtDialogHost host(t, logic);
    // The dialog's own area in pixels; host.Units() turns the template's dialog units into pixels
    // for the dialog and every control alike.
    const QRect inside(0, 0, host.Units().X(t.width), host.Units().Y(t.height));
    std::vector<QRect> placed;
    for (const ControlTemplate& c : t.controls) {
      const QRect r(host.Units().X(c.x), host.Units().Y(c.y), host.Units().X(c.width), host.Units().Y(c.height));
      EXPECT_TRUE(inside.contains(r)) << c.id << " " << c.text;
      // Each control is checked against every control placed before it, so each overlapping pair
      // is caught once.
      for (const QRect& other : placed) EXPECT_FALSE(r.intersects(other)) << c.id << " " << c.text;
      placed.push_back(r);
    }
  }
}

TEST(SchemeDialogs, CustomColoursThroughTheQtHost) {
  QtUi ui;
  CustomColours colours;
  bool seen = false;
  // The callback runs on the modal dialog while EditCustomColours waits in it: it looks for the
  // label, saves a picture and clicks OK.
  test::WhenModal([&](QWidget* w) {
    for (QLabel* label : w->findChildren<QLabel*>()) seen |= label->text() == "LtGray Col:";
    SavePicture(w, "dialog_custom_colours.png");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "OK") b->click();
  });
  EXPECT_TRUE(EditCustomColours(ui, colours));
  EXPECT_TRUE(seen);
  // OK with no colour chosen keeps the default day colours.
  EXPECT_EQ(colours, CustomColours{});
}

TEST(SchemeDialogs, BackgroundsThroughTheQtHost) {
  QtUi ui;
  BackgroundImages images{"/a/day.png", "", "/c.gif"};
  test::WhenModal([&](QWidget* w) {
    SavePicture(w, "dialog_backgrounds.png");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "Cancel") b->click();
  });
  // Cancel makes the editor return false and leaves the paths as they were given.
  EXPECT_FALSE(EditBackgroundImages(ui, images));
  EXPECT_EQ(images.custom, "/c.gif");
}

}  // namespace
}  // namespace norvane
