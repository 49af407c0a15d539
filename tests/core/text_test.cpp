#include "core/text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace norvane {
namespace {

TEST(TextTable, BuiltInTableGivesTheEnglishTexts) {
  TextTable texts;
  EXPECT_FALSE(texts.UsesLanguageFile());
  EXPECT_EQ(texts.Text(115), "Kilometers");
  EXPECT_EQ(texts.Text(120), "Feet");
  EXPECT_EQ(texts.Text(603), "NORV.XML is corrupted and can't be loaded!");
  EXPECT_EQ(texts.Text(903), "1rst Quartet");
  EXPECT_EQ(texts.Text(936), "Track Distance 3D");
  // escapes in the table become the control characters
  EXPECT_EQ(texts.Text(409), "Track is already normalized.\r\nRetry normalization?");
}

TEST(TextTable, MissingAndOutOfRangeIdsGiveEmptyTexts) {
  TextTable texts;
  EXPECT_EQ(texts.Text(0), "");
  EXPECT_EQ(texts.Text(999), "");
  EXPECT_EQ(texts.Text(1000), "");
  EXPECT_EQ(texts.Text(100000), "");
  // the same reference every time: texts are kept, not rebuilt
  EXPECT_EQ(&texts.Text(115), &texts.Text(115));
}

TEST(TextTable, LanguageFileReplacesTheBuiltInTable) {
  auto path = std::filesystem::temp_directory_path() / "norvane_text_test_lang.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF# Deutsch\r\n115\tKilometer\r\n901\tNeumond\r\n1200\tzu gross\r\nkein Eintrag\r\n"
           "902\tVoll\\tmond\\\\\r\n";
  }
  TextTable texts(path.string());
  std::filesystem::remove(path);
  EXPECT_TRUE(texts.UsesLanguageFile());
  EXPECT_EQ(texts.Text(115), "Kilometer");
  EXPECT_EQ(texts.Text(901), "Neumond");
  EXPECT_EQ(texts.Text(902), "Voll\tmond\\");
  EXPECT_EQ(texts.Text(116), "");   // the language file is the table: what it lacks is empty
  EXPECT_EQ(texts.Text(1200), "");  // ids above 999 never give a text
}

TEST(TextTable, UnreadableLanguageFileFallsBackToEnglish) {
  // a FIFO without a writer or an endless device must neither hold up nor swamp the start
  auto fifo = std::filesystem::temp_directory_path() / ("norvane_text_test_fifo_" + std::to_string(getpid()));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const char* path : {"/nonexistent/norvane/lang.txt", "/dev/zero", "/tmp", fifo.c_str()}) {
    SCOPED_TRACE(path);
    TextTable texts(path);
    EXPECT_FALSE(texts.UsesLanguageFile());
    EXPECT_EQ(texts.Text(116), "Statute Miles");
  }
  std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace norvane
