// The LED number font of the "Use Led font" option is the installed seven-segment face.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "app/program.h"
#include "platform/qt/qt_font.h"
#include "support/fake_platform.h"

namespace norvane {
namespace {

TEST(LedFont, ResolvesToTheSevenSegmentFace) {
  test::FakePlatform fakes;
  Program program(fakes.Get());
  QFontInfo info(ToQFont(program.ledFont));
  // a missing fonts-dseg package would make Qt fall back to another family
  EXPECT_EQ(info.family().toStdString(), "DSEG7 Classic");
  EXPECT_EQ(info.pixelSize(), 34);
}

}  // namespace
}  // namespace norvane
