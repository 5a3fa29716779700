#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// The sounds of extended play's raiders, power-ups and panic bomb: 8-bit unsigned mono samples
// at kSampleRate, as loud as the laser at most (never touching 0 or 255), starting and ending
// at silence, so that none clicks when it starts or is cut.
std::vector<std::uint8_t> hunterDown();     // a screech diving into a crack: the dart torn apart
std::vector<std::uint8_t> bomberDown();     // a heavy clank and a low, long rumble
std::vector<std::uint8_t> splitterDown();   // a crack and two blips flying apart, high and low
std::vector<std::uint8_t> splinterDown();   // a small bright pop
std::vector<std::uint8_t> bossHit();        // a ringing metal clang on armour
std::vector<std::uint8_t> bossDown();       // a chain of blasts into a great sinking roar
std::vector<std::uint8_t> powerUpCaught();  // a rising four-note chime
std::vector<std::uint8_t> panicBomb();      // a rushing rise, then the blast that clears the sky

}  // namespace assets
