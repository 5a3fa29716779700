#pragma once

#include <string>
#include <vector>

namespace bench {

// One figure of the suite set beside a baseline that the same run measures; the summary prints
// the figure's time over the baseline's. A target of 0 means the ratio is shown, not judged.
struct Comparison {
  std::string figure;
  std::string baseline;
  double target = 0.0;
  std::string what;
};

// Called at static initialisation by the benchmark files, next to their BENCHMARK lines.
bool compare(std::string figure, std::string baseline, double target, std::string what);
const std::vector<Comparison>& comparisons();

// A figure shown as a rate (per second of one core) rather than beside a baseline.
struct Rate {
  std::string figure;
  std::string unit;
  std::string what;
};
bool rate(std::string figure, std::string unit, std::string what);
const std::vector<Rate>& rates();

}  // namespace bench
