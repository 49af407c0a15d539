#include <gtest/gtest.h>

#include <QApplication>

// The map painters and the image store are tested headless: the offscreen platform paints into
// memory.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
