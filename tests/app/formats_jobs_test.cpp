// The long imports and exports of the formats area run on its worker thread; these tests run
// under ThreadSanitizer with the rest of the app tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "formats/formats_rig.h"
#include "formats/gpx_writer.h"
#include "xml/writer.h"

namespace norvane::test {
namespace {

constexpr int kPoints = 80000;  // about 5 MB of track XML: a few pieces of the writer

std::vector<std::pair<double, double>> Positions(int count) {
  std::vector<std::pair<double, double>> positions;
  positions.reserve(size_t(count));
  for (int k = 0; k < count; ++k) positions.emplace_back(8 + k * 1e-6, 47 + (k % 1000) * 1e-6);
  return positions;
}

// Waits (on the test's thread, which plays the UI thread and runs nothing meanwhile) until the
// file exists: only the worker can have written it.
bool AppearsWhileTheUiThreadWaits(const std::string& path) {
  for (int i = 0; i < 4000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The info-box texts of a job: its label, then rising percentages below 100.
void ExpectProgress(const std::vector<std::string>& boxes, const std::string& label) {
  ASSERT_GE(boxes.size(), 3u) << label;
  EXPECT_EQ(boxes[0], label);
  int last = -1;
  for (size_t i = 1; i < boxes.size(); ++i) {
    ASSERT_THAT(boxes[i], testing::StartsWith(label + " ")) << i;
    ASSERT_EQ(boxes[i].back(), '%') << boxes[i];
    const int percent = std::stoi(boxes[i].substr(label.size() + 1));
    EXPECT_GT(percent, last);
    EXPECT_LT(percent, 100);
    last = percent;
  }
}

// Files of a folder that are not `keep` (temporary files left behind).
std::vector<std::string> Others(const TempDir& dir, const std::string& folder, const std::vector<std::string>& keep) {
  std::vector<std::string> others;
  for (const std::string& name : dir.Files(folder))
    if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
  return others;
}

// A full disk: writing past `bytes` fails (EFBIG) for the whole process while it lives.
struct FullDisk {
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
  }
  rlimit old{};
  void (*previous)(int) = nullptr;
};

TEST(FormatsJobs, TrackXmlExportIsWrittenByTheWorkerWithProgressAndTheSameText) {
  FormatsRig rig;
  rig.AddTrack("Year", Positions(kPoints));
  rig.AddTrack("Short", {{1, 2}, {3, 4}});
  rig.ShowTracks({0, 1});
  rig.platform.ui.fileAnswers = {rig.dir.File("out.xml")};
  rig.formats->OnCommand(1322, 0);
  EXPECT_TRUE(AppearsWhileTheUiThreadWaits(rig.dir.File("out.xml")));
  rig.Finish();
  ExpectProgress(rig.window.infoBoxes, "Writing out.xml");
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  // the text the track XML export always gave: copies of the stored elements under `root`
  XMLDocument expected;
  TrackStore& store = rig.tracks->Store();
  for (int row : {0, 1}) expected.GetRoot()->AddElement(store.GetTrackElement(row)->Duplicate(nullptr));
  EXPECT_EQ(rig.dir.Read("out.xml"), DocumentText(expected));
  // a track document on disk that no longer holds the tracks as the store does: the store's
  // tracks are written all the same
  rig.dir.Write("norvtrk.xml", "<?xml version=\"1.0\"?><root><tracks><t n=\"Other\"/></tracks></root>");
  rig.platform.ui.fileAnswers = {rig.dir.File("again.xml")};
  rig.Run(1322);
  EXPECT_EQ(rig.dir.Read("again.xml"), DocumentText(expected));
  // (the reading back found other tracks: a second job wrote the copy; the first above wrote
  // from the file, one job alone)
  EXPECT_EQ(std::count(rig.window.infoBoxes.begin(), rig.window.infoBoxes.end(), "Writing again.xml"), 2);
  rig.tracks->Store().SaveTrackStore();

  // a folder that is not there, and a disk that fills midway: the reason once the job is over,
  // no file and no temporary file
  for (const bool full : {false, true}) {
    rig.platform.ui.messages.clear();
    rig.platform.ui.fileAnswers = {rig.dir.File(full ? "full.xml" : "missing/out.xml")};
    {
      std::unique_ptr<FullDisk> disk = full ? std::make_unique<FullDisk>(1 << 20) : nullptr;
      rig.Run(1322);
    }
    ASSERT_EQ(rig.platform.ui.messages.size(), 1u) << full;
    EXPECT_EQ(rig.platform.ui.messages[0].flags, unsigned(kMbOk | kMbIconError));
    EXPECT_THAT(rig.platform.ui.messages[0].text, testing::HasSubstr(full ? rig.dir.File("full.xml") : "missing"));
    EXPECT_FALSE(rig.dir.Exists(full ? "full.xml" : "missing"));
  }
  EXPECT_EQ(Others(rig.dir, "", {"norv.xml", "norvtrk.xml", "out.xml", "again.xml"}), std::vector<std::string>{});
}

TEST(FormatsJobs, TheFolderTreeIsWrittenByTheWorkerFromTheReloadedTrackDocument) {
  FormatsRig rig;
  rig.AddTrack("Year", Positions(kPoints));
  rig.AddTrack("a/b", {{1, 2}});
  std::filesystem::create_directories(rig.dir.File("D"));
  rig.platform.ui.fileAnswers = {rig.dir.File("D")};
  rig.platform.ui.messageAnswers = {IDYES};
  rig.formats->OnCommand(1323, 0);
  EXPECT_TRUE(AppearsWhileTheUiThreadWaits(rig.dir.File("D/NORV Tracks/a_b.XML")));
  rig.Finish();
  ExpectProgress(rig.window.infoBoxes, "Writing NORV Tracks");
  EXPECT_EQ(rig.MessageTexts(),
            std::vector<std::string>{"Export all tracks to " + rig.dir.File("D") + "/NORV Tracks?"});
  const auto stored = rig.TrackDocument();
  XMLDocument expected;
  expected.SetRoot(stored->GetRoot()->FindElement("tracks")->GetChild(0)->Duplicate(nullptr));
  EXPECT_EQ(rig.dir.Read("D/NORV Tracks/Year.XML"), DocumentText(expected));

  // a file where a folder should be made, and a full disk: the reason, nothing half-written
  rig.dir.Write("E/NORV Tracks", "a file");
  std::filesystem::create_directories(rig.dir.File("F"));
  for (const char* folder : {"E", "F"}) {
    rig.platform.ui.messages.clear();
    rig.platform.ui.fileAnswers = {rig.dir.File(folder)};
    rig.platform.ui.messageAnswers = {IDYES};
    {
      std::unique_ptr<FullDisk> disk = folder[0] == 'F' ? std::make_unique<FullDisk>(1 << 20) : nullptr;
      rig.Run(1323);
    }
    ASSERT_EQ(rig.platform.ui.messages.size(), 2u) << folder;
    EXPECT_EQ(rig.platform.ui.messages[1].flags, unsigned(kMbOk | kMbIconError));
    EXPECT_THAT(rig.platform.ui.messages[1].text, testing::HasSubstr(rig.dir.File(folder)));
  }
  EXPECT_EQ(rig.dir.Files("F/NORV Tracks"), std::vector<std::string>{});  // Year.XML failed: the tree stops
}

TEST(FormatsJobs, ImportsAreReadAndBuiltByTheWorkerAndTheStoreTakesThemOnTheUiThread) {
  FormatsRig rig;
  // track XML: read on the worker; nothing is stored or said until the UI thread takes it
  rig.dir.Write("two.xml", "<?xml version=\"1.0\"?><root><t n=\"One\"><p x=\"1\" y=\"2\"/></t><t n=\"Two\"/></root>");
  rig.formats->ImportTracksXml(rig.dir.File("two.xml"));
  rig.formats->WaitForWork();
  EXPECT_TRUE(rig.formats->Busy());  // the worker ended, its step has yet to run
  EXPECT_TRUE(rig.TrackNames().empty());
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  rig.Finish();
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"2 track(s) imported"});
  EXPECT_EQ(rig.TrackNames(), (std::vector<std::string>{"One", "Two"}));

  // a big GPX track: read, asked, then built on the worker with progress, then stored
  ASSERT_TRUE(NewGpxDocument(rig.dir.File("big.gpx"), [](GpxWriter& w) {
                GpxTrackElement(
                    w, "Big", kPoints,
                    [](size_t k, GpxPoint& p) {
                      p.x = 8 + double(k) * 1e-6;
                      p.y = 47;
                    },
                    1, true, 1);
              }).ok);
  rig.platform.ui.messages.clear();
  rig.window.infoBoxes.clear();
  rig.platform.ui.messageAnswers = {IDYES};
  rig.platform.ui.listAnswers = {std::vector<bool>{true}};
  rig.formats->ImportGpx(rig.dir.File("big.gpx"));
  rig.formats->WaitForWork();
  rig.platform.uiThread.RunPosted();  // the questions; the building starts
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"Import 1 tracks from this GPX?"});
  EXPECT_EQ(rig.TrackNames().size(), 2u);
  rig.Finish();
  const auto stored = rig.TrackDocument();
  std::vector<XMLElement*> ts;
  stored->GetRoot()->GetAllDescendants("? == \"t\"", ts);
  ASSERT_EQ(ts.size(), 3u);
  EXPECT_EQ(ts[2]->FindAttribute("n")->GetValue(), "Big");
  EXPECT_EQ(ts[2]->GetChildCount(), size_t(kPoints));
  EXPECT_EQ(ts[2]->GetChild(kPoints - 1)->FindAttribute("x")->GetValue(), "8.079999");
  const auto building = std::find(rig.window.infoBoxes.begin(), rig.window.infoBoxes.end(), "Importing big.gpx");
  ASSERT_NE(building, rig.window.infoBoxes.end());
  ExpectProgress(std::vector<std::string>(building, rig.window.infoBoxes.end()), "Importing big.gpx");

  // a KML line: read on the worker, text 420 asked on the UI thread, the track built on the worker
  constexpr int kLine = 120000;
  std::string coordinates;
  for (int k = 0; k < kLine; ++k) coordinates += std::to_string(9 + k * 1e-6) + ",46,3 ";
  rig.dir.Write("line.kml", "<kml><Document><name>Line</name><Placemark><LineString><coordinates>" + coordinates +
                                "</coordinates></LineString></Placemark></Document></kml>");
  rig.platform.ui.messages.clear();
  rig.window.infoBoxes.clear();
  rig.platform.ui.messageAnswers = {IDYES};
  rig.ImportPlacemarks(1321, rig.dir.File("line.kml"));
  EXPECT_EQ(rig.MessageTexts(),
            (std::vector<std::string>{"This file has many points.Do you want to create a track instead?",
                                      "1 track imported (" + std::to_string(kLine) + " points)"}));
  EXPECT_EQ(rig.TrackNames().back(), "Line");
  EXPECT_THAT(rig.window.infoBoxes, testing::Contains("Reading line.kml 114688 points"));
  EXPECT_THAT(rig.window.infoBoxes, testing::Contains("Importing line.kml 95%"));

  // corrupt input imports nothing and says nothing
  rig.platform.ui.messages.clear();
  rig.dir.Write("cut.kml", "<kml><Placemark><LineString><coordinates>1,2,3 4,5");
  rig.dir.Write("cut.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\"");
  rig.ImportPlacemarks(1331, rig.dir.File("cut.kml"));
  rig.ImportGpx(rig.dir.File("cut.gpx"));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  EXPECT_EQ(rig.TrackNames().size(), 4u);
}

// A UI thread whose posts wait at a gate: the worker stops at its first report, so the job is
// surely running while the test goes on.
class GatedUiThread : public UiThread {
 public:
  explicit GatedUiThread(FakeUiThread& inner) : inner_(inner) {}
  void Send(const std::function<void()>& fn) override { inner_.Send(fn); }
  void Post(std::function<void()> fn) override {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
    inner_.Post(std::move(fn));
  }
  void WaitForAWorker() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_ > 0; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  FakeUiThread& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

TEST(FormatsJobs, ACommandWhileAJobRunsIsRefusedAndClosingWaitsForTheJobAndDropsWhatFollows) {
  FormatsRig rig;
  rig.AddTrack("Year", Positions(kPoints));
  GatedUiThread gate(rig.platform.uiThread);
  const Platform base = rig.platform.Get();
  const Platform gated{gate,          base.ui,    base.timers, base.clock, base.list, base.serialPorts,
                       base.location, base.sound, base.http,   base.shell, base.tray, base.liveMap};
  auto formats =
      std::make_unique<Formats>(gated, rig.texts, rig.main, rig.settings, rig.window, *rig.tracks, *rig.waypoints);
  rig.ShowTracks({0});
  rig.platform.ui.fileAnswers = {rig.dir.File("year.xml"), rig.dir.File("never.gpx")};
  formats->OnCommand(1322, 0);
  gate.WaitForAWorker();
  EXPECT_TRUE(formats->Busy());
  formats->OnCommand(1333, 0);  // "Import GPX...": refused, no dialog
  EXPECT_EQ(rig.MessageTexts(),
            std::vector<std::string>{"An import or export is still running; please wait until it ends."});
  EXPECT_EQ(rig.platform.ui.fileRequests.size(), 1u);

  // the window closes while the worker writes: closing waits for it, the file is whole, and what
  // the worker posted runs no more
  gate.Open();
  formats->OnClosing();
  EXPECT_FALSE(formats->Busy());
  XMLDocument written(rig.dir.File("year.xml"));
  EXPECT_EQ(written.GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(written.GetRoot()->GetChild(0)->GetChildCount(), size_t(kPoints));
  rig.platform.uiThread.RunPosted();
  formats->OnCommand(1322, 0);  // after closing nothing starts
  EXPECT_FALSE(formats->Busy());
  formats.reset();
  EXPECT_EQ(rig.platform.ui.messages.size(), 1u);
}

}  // namespace
}  // namespace norvane::test
