/*
 * Tests the all-options dialog through FakeUi scripts that receive a FakeDialog, and also by
 * calling AllOptionsLogic::OnInit on a FakeDialog directly. Each grid row holds a title, a value
 * and a choice list joined by "|||", and rows titled "*" separate the groups. The tests check that
 * opening fills a fresh document with empty attributes that still read as defaults, that rows come
 * in order with their choices, that each finished edit is written at once, and that the port row
 * can list given paths.
 */
#include "settings/all_options.h"

#include <gtest/gtest.h>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

using test::FakeDialog;
using test::FakeUi;

// Index of the row with the title, or -1.
int RowOf(FakeDialog& dialog, const std::string& title) {
  // The search is a linear scan of the title column. Callers index rows with the result, so the
  // title they pass must exist.
  auto& rows = dialog.At(kAllOptionsGrid).rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][0] == title) return int(i);
  return -1;
}

TEST(AllOptions, OpeningOnAFreshDocumentAddsEmptyAttributesThatStillReadAsDefaults) {
  XMLDocument document;
  FakeUi ui;
  size_t rowCount = 0;
  ui.dialogScripts.push_back([&](FakeDialog& dialog) {
    EXPECT_EQ(dialog.Caption(), "Options");
    EXPECT_EQ(dialog.At(kAllOptionsGrid).columns, (std::vector<std::string>{"Name", "Value"}));
    rowCount = dialog.At(kAllOptionsGrid).rows.size();
    dialog.Cancel();
  });
  EXPECT_EQ(RunAllOptions(ui, document), IDCANCEL);
  EXPECT_EQ(ui.dialogsRun, std::vector<std::string>{"DIALOG_ALLOPTIONS"});
  EXPECT_EQ(ui.repaints, 0);

  // one row per setting plus one separator per group
  size_t settings = 0;
  for (const AllOptionsEntry& entry : AllOptionsEntries()) {
    // Entries without a key are group separators and have no attribute.
    if (!entry.key) continue;
    ++settings;
    const XMLElement* section = FindSection(entry.section, document);
    ASSERT_NE(section, nullptr) << entry.section;
    XMLAttribute* attribute = const_cast<XMLElement*>(section)->FindAttribute(entry.key);
    ASSERT_NE(attribute, nullptr) << entry.section << " " << entry.key;
    EXPECT_EQ(attribute->GetValue(), "");
  }
  EXPECT_EQ(rowCount, settings + 15);
  // Empty attributes read back as defaults, so the settings equal a default-constructed
  // SettingsValues.
  EXPECT_EQ(ReadAllSettings(document), SettingsValues{});
}

TEST(AllOptions, RowsComeInGroupOrderWithSeparatorsAndChoiceLists) {
  XMLDocument document;
  SetSettingInt(kSectionNorv, "smv", 2, document);
  SetSettingString(kSectionNorv, "itu", "http://a/?x=1&y=2", document);
  AllOptionsLogic logic(document);
  FakeDialog dialog(AllOptionsTemplate(), logic);
  // OnInit fills the grid by itself, without running the dialog through RunAllOptions.
  logic.OnInit(dialog);
  auto& rows = dialog.At(kAllOptionsGrid).rows;

  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"GPS - COM Port", "", kPortChoices}));
  EXPECT_EQ(rows[1][0], "GPS - Baud");
  EXPECT_EQ(rows[1][2], "2400|||4800|||9600|||19200");
  EXPECT_EQ(rows[3][0], "GPS - GPSApi");
  // The "*" at row 4 closes the four-row GPS group.
  EXPECT_EQ(rows[4][0], "*");
  EXPECT_EQ(rows[5][0], "NORV - Autoconnect");
  EXPECT_EQ(rows[5][2], "0|||1");
  EXPECT_EQ(rows.back()[0], "*");
  EXPECT_EQ(rows[rows.size() - 2][0], "CAM - Color");

  int smv = RowOf(dialog, "SPEED - Speed Mode View");
  ASSERT_GE(smv, 0);
  EXPECT_EQ(rows[smv][1], "2");
  EXPECT_EQ(rows[smv][2], "0|||1|||2|||3");
  EXPECT_EQ(rows[RowOf(dialog, "DST - Long View")][2], "0|||1|||2");
  EXPECT_EQ(rows[RowOf(dialog, "TRK - URL")][1], "http://a/?x=1&y=2");  // the decoded text
  EXPECT_EQ(rows[RowOf(dialog, "TRK - URL")][2], "");
  // the REC group starts with the cfg\track keys
  int rec = RowOf(dialog, "REC - Track Change Speed");
  // The row just before "REC - Track Change Speed" is a separator, which shows that this key opens
  // its group.
  EXPECT_EQ(rows[rec - 1][0], "*");
  EXPECT_EQ(rows[rec + 3][0], "REC - Normalize Meters");

  // The port list offers the twenty names COM1 through COM20 in order.
  EXPECT_EQ(SplitChoices(kPortChoices).size(), 20u);
  EXPECT_EQ(SplitChoices(kPortChoices).back(), "COM20");
  EXPECT_EQ(SplitChoices("0|||1|||2"), (std::vector<std::string>{"0", "1", "2"}));
}

TEST(AllOptions, EveryFinishedEditIsWrittenAtOnceAndSaveRepaints) {
  XMLDocument document;
  FakeUi ui;
  ui.dialogScripts.push_back([&](FakeDialog& dialog) {
    int smv = RowOf(dialog, "SPEED - Speed Mode View");
    dialog.EditCell(kAllOptionsGrid, smv, 1, "3");
    EXPECT_EQ(GetSettingInt(kSectionNorv, "smv", 0, document), 3);  // before Save
    dialog.EditCell(kAllOptionsGrid, RowOf(dialog, "REC - Track Change Speed"), 1, "12");
    dialog.EditCell(kAllOptionsGrid, RowOf(dialog, "GPS - Baud"), 1, "4800");
    dialog.EditCell(kAllOptionsGrid, RowOf(dialog, "PRS - URL"), 1, "http://p/?a=<1>&b");
    dialog.Click(IDOK);  // "Save"
  });
  EXPECT_EQ(RunAllOptions(ui, document), IDOK);
  // Saving repaints once, while the cancelled run in the first test repainted nothing.
  EXPECT_EQ(ui.repaints, 1);
  SettingsValues v = ReadAllSettings(document);
  EXPECT_EQ(v.speedUnit, 3);
  EXPECT_EQ(v.track.minSpeed, 12);
  EXPECT_EQ(v.gps.baud, 4800);
  EXPECT_EQ(v.pursuitUrl, "http://p/?a=<1>&b");
  EXPECT_EQ(v.speedometerMax, 200);  // untouched rows keep reading their defaults
}

TEST(AllOptions, ThePortRowCanListThePortsPresent) {
  XMLDocument document;
  std::vector<XMLOPT> rows = BuildAllOptions(document, {"/dev/ttyUSB0", "/dev/rfcomm0"});
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].key, "port");
  // Each given path is followed by "|||", so this list ends with a trailing separator.
  EXPECT_EQ(rows[0].choices, "/dev/ttyUSB0|||/dev/rfcomm0|||");
}

}  // namespace
}  // namespace norvane
