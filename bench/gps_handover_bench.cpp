// The whole road of a sentence through the program: a file of about 1,000,000 NMEA sentences (the
// receiver captures repeated, made here at run time) read by a reader thread in reads as the
// connection makes them, framed and parsed by the receiver, handed over to the Qt GUI thread
// through the window's queue (the reader parses the next block while the window works) and
// handled there by the real main window and every feature area (offscreen). Next to it, gpsd's
// gpsdecode reads the same file; the last lines give both rates and their ratio, with the
// machine's load average. reader_cpu_s and gui_cpu_s split the CPU time between the two threads:
// the wall time cannot go below the larger.
//   bench_gps_handover [--benchmark options]   (QT_QPA_PLATFORM defaults to offscreen)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_platform.h"
#include "app/feature_wiring.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/startup.h"

namespace {

namespace fs = std::filesystem;
using namespace norvane;

constexpr size_t kSentences = 1000000;

struct SentenceFile {
  fs::path folder;  // also the program folder of the window's run
  fs::path path;
  std::string bytes;
  size_t sentences = 0;
};

// Every '$' line of the NMEA captures, with CR LF, repeated until there are kSentences.
SentenceFile& File() {
  static SentenceFile file = [] {
    SentenceFile f;
    std::string lines;
    std::vector<fs::path> captures;
    for (const auto& entry : fs::directory_iterator(fs::path(NORVANE_DATA_DIR) / "nmea"))
      if (entry.path().extension() != ".chk") captures.push_back(entry.path());
    std::sort(captures.begin(), captures.end());
    size_t perRound = 0;
    for (const fs::path& capture : captures) {
      std::ifstream in(capture, std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.empty() || line[0] != '$') continue;
        lines += line + "\r\n";
        ++perRound;
      }
    }
    if (perRound == 0) return f;
    for (; f.sentences < kSentences; f.sentences += perRound) f.bytes += lines;
    char pattern[] = "/tmp/norvane-bench-XXXXXX";
    f.folder = mkdtemp(pattern);
    f.path = f.folder / "sentences.nmea";
    std::ofstream(f.path, std::ios::binary) << f.bytes;
    return f;
  }();
  return file;
}

// CPU seconds of a rusage (user and system).
double CpuSeconds(const rusage& u) {
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return CpuSeconds(u);
}

// The machine's load average over the last minute (others' builds run beside us).
double LoadAverage() {
  double load = -1;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
}

// On a machine that others share, the wall time depends on who else runs; the CPU time of all
// threads (ours: reader and GUI thread together) does not, so both are given.
struct Rates {
  double gpsdecodeWall = 0, gpsdecodeCpu = 0;
} rates;

// The program as main() makes it, with its window shown offscreen; the reader thread feeds the
// file to the receiver in reads of `read` bytes while the GUI thread runs its event loop. With
// thread:0 the GUI thread feeds the file itself (the same work, handed over at once, without the
// hand-over between threads: what the two threads' meeting costs, and what they gain). `queue`
// is the hand-over's queue in blocks (the window's is 4); 0 is the synchronous hand-over, where
// the reader waits for the window after every block.
void BM_ThroughTheWindow(benchmark::State& state) {
  SentenceFile& file = File();
  if (file.sentences == 0) {
    state.SkipWithError("no captures");
    return;
  }
  const size_t readSize = size_t(state.range(0));
  const bool readerThread = state.range(1) != 0;
  const size_t queueBlocks = size_t(state.range(2));
  QtMainWindow host;
  DesktopPlatform desktop(host);
  Platform platform = desktop.Get();
  Program program(platform);
  InitialiseProgram(program, file.folder.string());
  MainWindow window(program, host);
  InstallFeatures(program, window);
  host.show();
  host.Attach(window);
  StartRunning(program, window, CommandLine{});
  size_t handled = 0;
  GpsReceiverHooks hooks = window.ReceiverHooks();
  hooks.queueBlocks = queueBlocks;
  hooks.onGpsData = [&handled, inner = hooks.onGpsData](const GpsMessage& m) {
    inner(m);
    ++handled;
  };
  program.receiver->SetHooks(hooks);

  double cpu = 0, readerCpu = 0;
  for (auto _ : state) {
    handled = 0;
    double cpuBefore = ProcessCpuSeconds();
    std::atomic<bool> done{false};
    double feederCpu = 0;  // the thread that feeds: the reader, or the GUI thread with thread:0
    auto feed = [&] {
      const double before = ThreadCpuSeconds();
      program.receiver->ResetStream();
      std::string_view bytes = file.bytes;
      for (size_t pos = 0; pos < bytes.size(); pos += readSize)
        program.receiver->FeedReceivedBytes(bytes.substr(pos, readSize));
      feederCpu = ThreadCpuSeconds() - before;
      done = true;
      desktop.uiThread.Post([] {});  // wakes the loop below
    };
    if (readerThread) {
      std::thread reader(feed);
      while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      reader.join();
    } else {
      feed();
    }
    program.receiver->DrainHandOver();  // the blocks still queued
    QCoreApplication::processEvents();  // what the reader posted last
    const double iterationCpu = ProcessCpuSeconds() - cpuBefore;
    cpu += iterationCpu;
    readerCpu += readerThread ? feederCpu : 0;
    state.counters["handled"] = double(handled);
  }
  // What each thread spent: the reader's share (framing, parsing, snapshots, queuing, the per-fix
  // step) and the rest, the GUI thread's (the window's per-fix work, the hand-over's calls).
  state.counters["reader_cpu_s"] = readerCpu / double(state.iterations());
  state.counters["gui_cpu_s"] = (cpu - readerCpu) / double(state.iterations());
  state.counters["per_cpu_second"] = double(state.iterations()) * double(file.sentences) / cpu;
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(file.sentences));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes.size()));
  desktop.uiThread.Close();
  ShutdownProgram(program);
}
BENCHMARK(BM_ThroughTheWindow)
    ->ArgNames({"read", "thread", "queue"})
    ->Args({4096, 1, GpsReceiver::kQueuedBlocks})
    ->Args({4096, 1, 16})
    ->Args({4096, 1, 0})
    ->Args({GpsReceiver::kReadCapacity, 1, GpsReceiver::kQueuedBlocks})
    ->Args({GpsReceiver::kReadCapacity, 0, GpsReceiver::kQueuedBlocks})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// gpsd's decoder on the same file: `gpsdecode < file > /dev/null`.
void BM_Gpsdecode(benchmark::State& state) {
  SentenceFile& file = File();
  if (file.sentences == 0 || std::system("command -v gpsdecode >/dev/null 2>&1") != 0) {
    state.SkipWithError("no gpsdecode (gpsd-clients)");
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      int in = open(file.path.c_str(), O_RDONLY), out = open("/dev/null", O_WRONLY);
      dup2(in, 0);
      dup2(out, 1);
      execlp("gpsdecode", "gpsdecode", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    cpu += CpuSeconds(u);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("gpsdecode failed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(file.sentences));
  state.counters["per_cpu_second"] = double(state.iterations()) * double(file.sentences) / cpu;
}
BENCHMARK(BM_Gpsdecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Keeps the sentences per second of every run, for the ratio at the end.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  struct Result {
    std::string name;
    double wall, cpu;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      auto items = run.counters.find("items_per_second");
      auto cpu = run.counters.find("per_cpu_second");
      if (items == run.counters.end() || cpu == run.counters.end()) continue;
      Result r{run.benchmark_name(), items->second, cpu->second};
      if (r.name.find("Gpsdecode") != std::string::npos) {
        rates.gpsdecodeWall = r.wall;
        rates.gpsdecodeCpu = r.cpu;
      } else {
        results.push_back(r);
      }
    }
  }
  std::vector<Result> results;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  const double loadBefore = LoadAverage();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  SentenceFile& file = File();
  std::printf("\n%zu sentences, %.1f MB; load average %.2f before, %.2f after (2 cores)\n", file.sentences,
              file.bytes.size() / 1e6, loadBefore, LoadAverage());
  std::printf("%-52s %14s %14s\n", "sentences per second", "wall", "CPU");
  if (rates.gpsdecodeWall > 0)
    std::printf("%-52s %14.0f %14.0f\n", "gpsdecode", rates.gpsdecodeWall, rates.gpsdecodeCpu);
  for (const auto& r : reporter.results) {
    std::printf("%-52s %14.0f %14.0f", r.name.c_str(), r.wall, r.cpu);
    if (rates.gpsdecodeWall > 0)
      std::printf("   %.1f x / %.1f x gpsdecode", r.wall / rates.gpsdecodeWall, r.cpu / rates.gpsdecodeCpu);
    std::printf("\n");
  }
  if (!file.folder.empty()) fs::remove_all(file.folder);
  benchmark::Shutdown();
  return 0;
}
