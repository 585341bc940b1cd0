// Benchmarks of the analysis engine and of batch analysis.
//
// EngineRun/<example>: one complete engine run of each example project
// (reading, every diameter, report, plot data and run notes written to a
// temporary folder); the time per iteration is the engine time of one run.
//
// Batch/threads:N: a batch of 1,000 generated projects (1 to 20 layers, 1 to
// 10 diameters, every soil type) run through the same batch runner as
// `vardo run -j N`. Counters: projects per second, the resident set size after
// the first 100 projects and at the end of the batch (memory must stay flat
// across the batch: every run owns a fresh run context and frees it), and the
// peak resident set size of the process.
//
// Fields/E10.3, Fields/E17.4, Fields/F10.2: one fixed-width field appended
// to a line, over values of every magnitude the plot data, side file and
// report print (time per field).
//
// Projects and outputs go under the system's temporary folder. On a disk file
// system the flush of rewritten output files can outweigh the engine itself;
// TMPDIR=/dev/shm keeps it out of the figures.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/project_generator.h"
#include "engine/api.h"
#include "engine/fortran_io.h"

namespace {

namespace fs = std::filesystem;

// Returns the resident set size of the process now, in KiB (/proc/self/statm).
double residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Returns the peak resident set size of the process, in KiB.
double peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

// A scratch folder under the system's temporary folder, removed at exit.
const fs::path& scratch() {
  static const fs::path dir = [] {
    auto d = fs::temp_directory_path() / ("vardo_bench_" + std::to_string(getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("vardo_bench_" + std::to_string(getpid())), ec);
    });
    return d;
  }();
  return dir;
}

void engineRun(benchmark::State& state, const fs::path& example) {
  const auto dir = scratch() / example.stem();
  fs::create_directories(dir);
  const auto project = dir / example.filename();
  fs::copy_file(example, project, fs::copy_options::overwrite_existing);
  const auto files = vardo::engine::filesBeside(project);
  int code = 0;
  for (auto _ : state) {
    const auto result = vardo::engine::runAnalysis(files);
    code = result.resultCode;
    benchmark::DoNotOptimize(result.diameters.data());
  }
  state.counters["resultCode"] = code;
}

// The 1,000 generated projects, written once and shared by both batches.
const std::vector<fs::path>& generatedProjects() {
  static const std::vector<fs::path> projects = [] {
    std::string error;
    auto written = vardo::cli::writeGeneratedProjects(scratch() / "generated", 1000, 2012, {}, error);
    if (!error.empty()) std::fprintf(stderr, "vardo_bench: %s\n", error.c_str());
    return written;
  }();
  return projects;
}

void batch(benchmark::State& state) {
  const auto& projects = generatedProjects();
  vardo::cli::BatchOptions options;
  options.threads = static_cast<unsigned>(state.range(0));
  double rssAt100 = 0.0, rssAtEnd = 0.0;
  std::size_t failed = 0;
  for (auto _ : state) {
    const auto result = vardo::cli::runBatch(projects, options,
                                             [&](const vardo::cli::RunOutcome&, std::size_t done,
                                                 std::size_t total, std::size_t) {
                                               if (done == 100) rssAt100 = residentKiB();
                                               if (done == total) rssAtEnd = residentKiB();
                                             });
    failed = result.failed;
  }
  state.counters["projects/s"] = benchmark::Counter(static_cast<double>(projects.size()) *
                                                        static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["rssAt100KiB"] = rssAt100;
  state.counters["rssAtEndKiB"] = rssAtEnd;
  state.counters["peakRssKiB"] = peakResidentKiB();
}

// Values of the magnitudes the outputs print: loads in tons and kN,
// movements in inches and metres, depths, stresses; a few zeros and negatives.
std::vector<double> fieldValues() {
  std::vector<double> v;
  std::uint64_t s = 88172645463325252ull;
  for (int i = 0; i < 4096; ++i) {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    const double unit = static_cast<double>(s >> 11) / 9007199254740992.0;
    const double magnitude = std::pow(10.0, -5.0 + 11.0 * unit);
    v.push_back(i % 97 == 0 ? 0.0 : (i % 13 == 0 ? -magnitude : magnitude));
  }
  return v;
}

void fields(benchmark::State& state, char kind, int w, int d) {
  const std::vector<double> values = fieldValues();
  std::string line;
  std::size_t i = 0;
  for (auto _ : state) {
    if (line.size() > 4000) line.clear();
    const double v = values[i++ & 4095];
    if (kind == 'E')
      vardo::engine::appendE(line, v, w, d);
    else
      vardo::engine::appendF(line, v, w, d);
    benchmark::DoNotOptimize(line.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> examples;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(VARDO_SOURCE_DIR "/examples", ec))
    if (entry.path().extension() == ".vrd") examples.push_back(entry.path());
  std::sort(examples.begin(), examples.end());
  for (const auto& example : examples)
    benchmark::RegisterBenchmark(("EngineRun/" + example.stem().string()).c_str(), engineRun, example)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Fields/E10.3", fields, 'E', 10, 3);
  benchmark::RegisterBenchmark("Fields/E17.4", fields, 'E', 17, 4);
  benchmark::RegisterBenchmark("Fields/F10.2", fields, 'F', 10, 2);
  benchmark::RegisterBenchmark("Batch/threads", batch)
      ->Arg(1)
      ->Arg(2)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseRealTime()
      ->Unit(benchmark::kSecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
