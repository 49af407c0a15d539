#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

// Headless: the offscreen platform paints into memory and shows no window. Programs these tests
// start inherit it.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
