/*
 * Checks every sample file in the gpx, kml, loc and xsd folders of the test data. Each file must
 * load, save to a temporary copy, reload with the same tree and header comments, and give
 * identical bytes when the reloaded copy is saved again. A second test runs name queries on one
 * GPX and one KML sample and expects to find waypoints, placemarks and coordinate text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "xml/writer.h"
#include "xml_test_util.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SampleFiles() {
  std::vector<fs::path> files;
  // Only these four folders are scanned, and only their direct entries; sub-folders are not
  // searched.
  for (const char* folder : {"gpx", "kml", "loc", "xsd"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(xmltest::DataDir()) / folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // The directory iterator gives no fixed order, so sorting makes the loop, and any failure trace,
  // run in the same file order every time.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SampleFiles, LoadSaveLoadKeepsTheTreeAndTheOutputIsStable) {
  std::vector<fs::path> files = SampleFiles();
  // A floor of twenty files keeps a missing or moved data folder from letting the loop pass with
  // nothing checked.
  ASSERT_GE(files.size(), 20u);
  xmltest::TempDir dir;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    XMLDocument doc(file.string());
    // empty.gpx loads but has almost no elements, so only the descendant-count check is skipped
    // for it.
    bool empty = file.filename() == "empty.gpx";
    EXPECT_EQ(doc.GetStatus(), LoadStatus::Loaded);
    ASSERT_TRUE(doc.IsValid());
    if (!empty) {
      EXPECT_GT(doc.GetRoot()->CountDescendants(), 3u);
    }

    std::string copy = dir.Path(file.filename().string()).string();
    ASSERT_TRUE(doc.Save(copy));
    XMLDocument again(copy);
    EXPECT_EQ(again.GetStatus(), LoadStatus::Loaded);
    EXPECT_EQ(xmltest::TreeDifference(doc.GetRoot(), again.GetRoot()), "");
    ASSERT_EQ(again.GetHeader().comments.size(), doc.GetHeader().comments.size());
    std::string first = xmltest::ReadFile(copy);
    // A save with no argument writes back to the file the document was loaded from, which is the
    // copy, so equal bytes show that saving a saved file changes nothing.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(xmltest::ReadFile(copy), first);
  }
}

TEST(SampleFiles, GpxAndKmlContentsAreFoundByQuery) {
  XMLDocument gpx(xmltest::DataDir() + "/gpx/basecamp.gpx");
  // The declaration keeps the file's UTF-8 byte order mark as its first three bytes.
  EXPECT_EQ(gpx.GetHeader().declaration.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(gpx.GetRoot()->GetName(), "gpx");
  std::vector<XMLElement*> points;
  ASSERT_GT(gpx.GetRoot()->GetAllDescendants("? == \"wpt\"", points), 0u);
  EXPECT_NE(points[0]->FindAttribute("lat"), nullptr);

  XMLDocument kml(xmltest::DataDir() + "/kml/gpsbabel-171ee01-earth-expertgps.kml");
  std::vector<XMLElement*> placemarks, coordinates;
  EXPECT_GT(kml.GetRoot()->GetAllDescendants("? == \"Placemark\"", placemarks), 10u);
  ASSERT_GT(kml.GetRoot()->GetAllDescendants("? == \"coordinates\"", coordinates), 10u);
  EXPECT_FALSE(coordinates[0]->GetContents().empty());
}

}  // namespace
}  // namespace norvane
