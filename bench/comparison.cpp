#include "bench/comparison.h"

#include <utility>

namespace bench {
namespace {

std::vector<Comparison>& registry() {
  static std::vector<Comparison> all;
  return all;
}

}  // namespace

bool compare(std::string figure, std::string baseline, double target, std::string what) {
  registry().push_back(Comparison{std::move(figure), std::move(baseline), target, std::move(what)});
  return true;
}

const std::vector<Comparison>& comparisons() {
  return registry();
}

}  // namespace bench
