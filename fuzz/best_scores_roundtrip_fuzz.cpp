// Enters any games the bytes describe (any rules, score, level, clock reading, name and
// recording's name) into a table and writes it: the reader takes the written text back as the
// same table, so the game never writes what its next start would refuse.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "fuzz/fuzz_workspace.h"
#include "settings/best_scores.h"

namespace {

using settings::BestScores;
using settings::Rules;

// Takes bytes from the front of the input; zeros once it is used up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return size_ == 0; }
  template <typename T>
  T take() {
    T value{};
    const std::size_t count = std::min(sizeof value, size_);
    std::memcpy(&value, data_, count);
    data_ += count;
    size_ -= count;
    return value;
  }
  std::string text() {
    const std::size_t count = std::min<std::size_t>(take<std::uint8_t>() % 24, size_);
    std::string taken(reinterpret_cast<const char*>(data_), count);
    data_ += count;
    size_ -= count;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  BestScores scores;
  while (!bytes.empty()) {
    const auto rules = static_cast<Rules>(bytes.take<std::uint8_t>() % settings::kRulesCount);
    settings::ScoreEntry entry;
    entry.score = bytes.take<std::int32_t>();
    entry.level = bytes.take<std::int32_t>();
    entry.date = settings::dayOf(static_cast<std::time_t>(bytes.take<std::int64_t>()));
    entry.name = bytes.text();
    entry.recording = bytes.text();
    const std::int32_t place = scores.enter(rules, entry);
    if (place < 0 || place > settings::kBestScoresKept) {
      fuzzing::fail("a place outside the table");
    }
    if (place > 0 &&
        !settings::isKeepable(scores.table(rules)[static_cast<std::size_t>(place - 1)])) {
      fuzzing::fail("a game entered that the table cannot keep");
    }
  }
  BestScores read;
  std::string fault;
  if (!settings::parseBestScores(settings::formatBestScores(scores), read, fault)) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    fuzzing::fail("the table's written form is refused by its reader");
  }
  if (read != scores) {
    fuzzing::fail("the table's written form reads back as another table");
  }
  return 0;
}
