// Loading and saving a track document of 1,000,000 points, as the track store holds them, and a
// GPX file of 1,000,000 track points as other programs write it (trkpt with lat/lon, ele and
// time: three elements, two attributes and two texts a point). scripts/xml-bench.sh times the same
// GPX shape against xmllint and gpsbabel.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "xml/xml.h"

namespace {

// Both generated files use this count: the track document gets one p element per point, and the
// GPX file gets one trkpt per point.
constexpr int kPoints = 1000000;

// The process id in the name keeps two runs at the same time from writing the same file. For
// example, TempName("gpx") in process 4242 gives norvane_xml_bench_4242_gpx.xml in the temporary
// folder.
std::string TempName(const char* what) {
  return (std::filesystem::temp_directory_path() /
          ("norvane_xml_bench_" + std::to_string(::getpid()) + "_" + what + ".xml"))
      .string();
}

// Builds the document through the library and saves it once; gives its path.
const std::string& TrackFile() {
  // A function-local static, so the document is built and saved only on the first call. Every
  // later call, including the one in main, gets the same path back.
  static const std::string path = [] {
    std::string name = TempName("track");
    norvane::XMLDocument doc;
    // AddElement takes the tag's whole text, attributes included, so the single t element carries
    // n and c as written here.
    norvane::XMLElement* t = doc.GetRoot()->AddElement("tracks")->AddElement("t n=\"Track 1\" c=\"255\"");
    char tag[128];
    for (int i = 0; i < kPoints; ++i) {
      // For example, i = 1000 gives x="23.710000" y="37.890000" z="120.000000" t="1276942600". The
      // z value repeats every 1000 points, and t rises by one each point.
      std::snprintf(tag, sizeof tag, "p x=\"%f\" y=\"%f\" z=\"%f\" t=\"%u\"", 23.7 + i * 1e-5, 37.9 - i * 1e-5,
                    120.0 + (i % 1000) * 0.1, 1276941600u + static_cast<unsigned>(i));
      t->AddElement(tag);
    }
    doc.Save(name);
    return name;
  }();
  return path;
}

// The GPX file, written as text (LF line ends, one-space indents, as GPS programs write it).
const std::string& GpxFile() {
  // This file is written with stdio rather than through the library, so the loader reads text laid
  // out as other programs write it.
  static const std::string path = [] {
    std::string name = TempName("gpx");
    FILE* f = std::fopen(name.c_str(), "wb");
    std::fputs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n <trk>\n"
        "  <name>Bench</name>\n  <trkseg>\n",
        f);
    for (int i = 0; i < kPoints; ++i) {
      const unsigned s = static_cast<unsigned>(i);
      // The time is counted in seconds from midnight of day 19, and the day wraps after 10 days.
      // For example, i = 90061 gives day 20, 01:01:01. With i = 1234, ele is 423.4.
      std::fprintf(f,
                   "   <trkpt lat=\"%.6f\" lon=\"%.6f\">\n    <ele>%.1f</ele>\n"
                   "    <time>2010-06-%02uT%02u:%02u:%02uZ</time>\n   </trkpt>\n",
                   47.0 + i * 1e-6, 8.0 + i * 1e-6, 400.0 + (i % 1000) * 0.1, 19 + s / 86400 % 10, s / 3600 % 24,
                   s / 60 % 60, s % 60);
    }
    std::fputs("  </trkseg>\n </trk>\n</gpx>\n", f);
    std::fclose(f);
    return name;
  }();
  return path;
}

size_t FileSize(const std::string& path) {
  return static_cast<size_t>(std::filesystem::file_size(path));
}

// ru_maxrss is given in kilobytes, so dividing by 1024 gives MB. It is the peak of the whole
// process since it started, so it also covers anything that earlier benchmarks loaded.
double PeakRssMB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadTrackDocument(benchmark::State& state) {
  const std::string& path = TrackFile();
  size_t points = 0;
  for (auto _ : state) {
    norvane::XMLDocument doc(path);
    points = doc.GetRoot()->CountDescendants();
    benchmark::DoNotOptimize(points);
  }
  // Each iteration parses the whole file once, so the bytes are the iterations times the file
  // size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(path)));
  state.counters["elements"] = static_cast<double>(points);
  state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
  state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_LoadTrackDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveTrackDocument(benchmark::State& state) {
  // The document is loaded once, outside the timing. Each iteration saves the same tree again over
  // the same output file.
  norvane::XMLDocument doc(TrackFile());
  std::string out = TempName("saved");
  for (auto _ : state) {
    if (!doc.Save(out)) state.SkipWithError("save failed");
  }
  // The size is read after the loop, from the file the last iteration wrote.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(out)));
  std::remove(out.c_str());
}
BENCHMARK(BM_SaveTrackDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadGpx(benchmark::State& state) {
  const std::string& path = GpxFile();
  size_t elements = 0;
  for (auto _ : state) {
    norvane::XMLDocument doc(path);
    elements = doc.GetRoot()->CountDescendants() + 1;
    benchmark::DoNotOptimize(elements);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(path)));
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
  state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_LoadGpx)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveGpx(benchmark::State& state) {
  norvane::XMLDocument doc(GpxFile());
  std::string out = TempName("gpx_saved");
  for (auto _ : state) {
    if (!doc.Save(out)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(out)));
  std::remove(out.c_str());
}
BENCHMARK(BM_SaveGpx)->Unit(benchmark::kMillisecond)->Iterations(3);

// A main document with 100,000 waypoints, loaded as the program does at start (load, Compact,
// the main document's format, the waypoints branch).
void BM_LoadMainDocument(benchmark::State& state) {
  // Built once on the first run. The ten timed iterations all load this same file.
  static const std::string path = [] {
    std::string name = TempName("norv");
    norvane::XMLDocument doc;
    norvane::XMLElement* root = doc.GetRoot();
    root->AddElement("cfg")->AddElement("norv smv=\"1\" xmv=\"1\" tf=\"\"");
    norvane::XMLElement* waypoints = root->AddElement("waypoints");
    char tag[160];
    for (int i = 0; i < 100000; ++i) {
      // For example, i = 5 gives n="Waypoint 5" x="23.700500" y="37.899500" z="125.000000". The z
      // value cycles through 120 to 219.
      std::snprintf(tag, sizeof tag, "w n=\"Waypoint %d\" x=\"%f\" y=\"%f\" z=\"%f\"", i, 23.7 + i * 1e-4,
                    37.9 - i * 1e-4, 120.0 + (i % 100));
      waypoints->AddElement(tag);
    }
    doc.Save(name);
    return name;
  }();
  for (auto _ : state) {
    norvane::XMLDocument doc(path);
    // Each iteration loads a fresh document, so Compact and SetFormat are timed on a new tree
    // every time.
    doc.Compact();
    doc.SetFormat({.useSpaces = false, .indentCount = 1, .inlineSingleText = false});
    benchmark::DoNotOptimize(doc.GetRoot()->FindElement("waypoints", true));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(path)));
  state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
}
BENCHMARK(BM_LoadMainDocument)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QueryPoints(benchmark::State& state) {
  norvane::XMLDocument doc(TrackFile());
  std::vector<norvane::XMLElement*> out;
  for (auto _ : state) benchmark::DoNotOptimize(doc.GetRoot()->GetAllDescendants("? == \"p\"", out));
  // This is the size of out after the last iteration's query.
  state.counters["found"] = static_cast<double>(out.size());
}
BENCHMARK(BM_QueryPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

// Shapes that would be slow with a quadratic parser: about 8 MB each.
std::string Pathological(int shape) {
  std::string s = "<?xml version=\"1.0\"?>";
  // 8 << 20 is 8,388,608 bytes. Each loop below stops at the first append that reaches it, so the
  // text ends slightly larger.
  constexpr size_t kSize = 8 << 20;
  switch (shape) {
    case 0:  // one tag with a million attributes
      s += "<a";
      while (s.size() < kSize) s += " k=\"v\"";
      s += "/>";
      break;
    case 1:  // nesting to the limit, again and again
      s += "<r>";
      while (s.size() < kSize) {
        // One round of 2000 opening and 2000 closing tags is 14,000 bytes, so about 600 rounds
        // fill the size.
        for (int i = 0; i < 2000; ++i) s += "<e>";
        for (int i = 0; i < 2000; ++i) s += "</e>";
      }
      s += "</r>";
      break;
    case 2:  // text, comments and stray closing tags in one element
      s += "<r>";
      while (s.size() < kSize) s += "x<!--c--></y>";
      break;
    default:  // a never-closed element over many children
      s += "<r>";
      while (s.size() < kSize) s += "<p x=\"1\"/>";
      break;
  }
  return s;
}

void BM_LoadPathological(benchmark::State& state) {
  std::string name = TempName("pathological");
  std::string text = Pathological(static_cast<int>(state.range(0)));
  // The file is written in binary, so the loader reads exactly the bytes of text.
  FILE* f = std::fopen(name.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  for (auto _ : state) {
    norvane::XMLDocument doc(name);
    // Only the status is kept, and it is not checked. Each iteration times one parse of the file.
    benchmark::DoNotOptimize(doc.GetStatus());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  std::remove(name.c_str());
}
// Runs each of the four shapes, 0 to 3, for two iterations.
BENCHMARK(BM_LoadPathological)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // These remove the two generated files. The saved copies are removed by their own benchmarks.
  std::remove(TrackFile().c_str());
  std::remove(GpxFile().c_str());
  return 0;
}
