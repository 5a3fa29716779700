#pragma once

#include <cstdint>

// Integer stand-ins for the few curves the generator needs, so that every machine computes the
// same pixels and samples, whatever its floating point.
namespace assets {

// The largest r with r * r <= value; 0 for a value below 1.
std::int64_t isqrt(std::int64_t value);

// sin(2 pi phase / 2^32) in units of 32767, within 0.2 % of full scale.
int sineOfTurn(std::uint32_t phase);

// atan2(y, x) in milliradians, -3142 to 3142, within 4 milliradians.
int angleOf(std::int64_t y, std::int64_t x);

// The phase of a fraction of a turn, numerator / denominator.
std::uint32_t turnOf(std::int64_t numerator, std::int64_t denominator);

}  // namespace assets
