// Runs every benchmark, then prints each figure beside its baseline from the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/comparison.h"

namespace {

// The console report as usual, keeping each benchmark's time per iteration for the summary.
// With repetitions the median stands for the benchmark; otherwise its one run does.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved report reads as plain text.
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  // Each repetition overwrites the benchmark's entry until its median comes; from then on only a
  // median may write. Runs and median share a key because run_name leaves out the aggregate's
  // suffix, so the names given to bench::compare() and bench::rate() must equal that name exactly.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A failed benchmark gets no entry, which also avoids a division by zero, and the summary
      // leaves out the rows that need it.
      if (run.error_occurred || run.iterations == 0) {
        continue;
      }
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) {
        continue;
      }
      const std::string name = run.run_name.str();
      if (median || medians_.count(name) == 0) {
        // The accumulated time is in seconds over all iterations: 0.6 s in 200,000 iterations
        // gives 3e-6, or 3 us.
        seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      }
      if (median) {
        medians_[name] = true;
      }
    }
  }

  void printSummary() const {
    std::printf("\n%-34s %12s %12s %8s %8s  %s\n", "figure / baseline", "figure", "baseline",
                "ratio", "target", "");
    for (const bench::Comparison& c : bench::comparisons()) {
      const auto figure = seconds_.find(c.figure);
      const auto baseline = seconds_.find(c.baseline);
      if (figure == seconds_.end() || baseline == seconds_.end()) {
        continue;
      }
      const double ratio = figure->second / baseline->second;
      // A ratio equal to the target still meets it: 30 us over 12 us is 2.5, met for a target of
      // 3.0 and MISSED for 1.0.
      const char* verdict = c.target <= 0.0 ? "" : (ratio <= c.target ? "met" : "MISSED");
      char target[16] = "-";
      if (c.target > 0.0) {
        std::snprintf(target, sizeof target, "<= %.1f", c.target);
      }
      std::printf("%-34s %12s %12s %8.3f %8s  %s\n", c.what.c_str(), format(figure->second).c_str(),
                  format(baseline->second).c_str(), ratio, target, verdict);
      std::printf("  %s / %s\n", c.figure.c_str(), c.baseline.c_str());
    }
    for (const bench::Rate& r : bench::rates()) {
      const auto figure = seconds_.find(r.figure);
      if (figure != seconds_.end()) {
        // The inverse of seconds per iteration is iterations per second: 2 us gives 500000.
        std::printf("%-34s %12s %12.0f %s\n", r.what.c_str(), format(figure->second).c_str(),
                    1.0 / figure->second, r.unit.c_str());
      }
    }
  }

 private:
  // Picks the unit by size: 0.0025 becomes 2.500 ms and 0.000042 becomes 42.00 us.
  static std::string format(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
      std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
      std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else {
      std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    }
    return text;
  }

  std::map<std::string, double> seconds_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize() has taken out the flags it knows, so anything left over is an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary();
  benchmark::Shutdown();
  return 0;
}
