/*
 * Keeps the comparisons and rates that the benchmark files register, in order of registration, for
 * the summary to read after the runs.
 */
#include "bench/comparison.h"

#include <utility>

namespace bench {
namespace {

// Built on the first call, so another file's static initialiser can register before this file's
// own statics are set up.
std::vector<Comparison>& registry() {
  static std::vector<Comparison> all;
  return all;
}

std::vector<Rate>& rateRegistry() {
  static std::vector<Rate> all;
  return all;
}

}  // namespace

bool rate(std::string figure, std::string unit, std::string what) {
  rateRegistry().push_back(Rate{std::move(figure), std::move(unit), std::move(what)});
  return true;
}

const std::vector<Rate>& rates() {
  return rateRegistry();
}

bool compare(std::string figure, std::string baseline, double target, std::string what) {
  registry().push_back(Comparison{std::move(figure), std::move(baseline), target, std::move(what)});
  return true;
}

const std::vector<Comparison>& comparisons() {
  return registry();
}

}  // namespace bench
