#pragma once

#include <cstdint>

namespace platform {

// Key codes as the key-down message carries them. Letters have the codes of their capitals
// ('A' to 'Z') whatever the Shift state, and the digit keys the codes of '0' to '9'.
using VirtualKey = std::uint32_t;

// No key; no key-down carries it.
inline constexpr VirtualKey kKeyNone = 0;
inline constexpr VirtualKey kKeyBackspace = 8;
inline constexpr VirtualKey kKeyTab = 9;
inline constexpr VirtualKey kKeyClear = 12;  // the keypad's 5 with NumLock off
inline constexpr VirtualKey kKeyReturn = 13;
inline constexpr VirtualKey kKeyShift = 16;
inline constexpr VirtualKey kKeyControl = 17;
inline constexpr VirtualKey kKeyPause = 19;
inline constexpr VirtualKey kKeyCapsLock = 20;
inline constexpr VirtualKey kKeyEscape = 27;
inline constexpr VirtualKey kKeySpace = 32;
inline constexpr VirtualKey kKeyPageUp = 33;
inline constexpr VirtualKey kKeyPageDown = 34;
inline constexpr VirtualKey kKeyEnd = 35;
inline constexpr VirtualKey kKeyHome = 36;
inline constexpr VirtualKey kKeyLeft = 37;
inline constexpr VirtualKey kKeyUp = 38;
inline constexpr VirtualKey kKeyRight = 39;
inline constexpr VirtualKey kKeyDown = 40;
inline constexpr VirtualKey kKeyPrintScreen = 44;
inline constexpr VirtualKey kKeyInsert = 45;
inline constexpr VirtualKey kKeyDelete = 46;
inline constexpr VirtualKey kKeyLeftSystem = 91;
inline constexpr VirtualKey kKeyRightSystem = 92;
inline constexpr VirtualKey kKeyMenu = 93;
inline constexpr VirtualKey kKeyNumpad0 = 96;  // to kKeyNumpad0 + 9 for the keypad's 9
inline constexpr VirtualKey kKeyMultiply = 106;
inline constexpr VirtualKey kKeyAdd = 107;
inline constexpr VirtualKey kKeySubtract = 109;
inline constexpr VirtualKey kKeyDecimal = 110;
inline constexpr VirtualKey kKeyDivide = 111;
inline constexpr VirtualKey kKeyF1 = 112;  // F1 to F12 follow on: kKeyF1 + 11 is F12
inline constexpr VirtualKey kKeyF12 = 123;
inline constexpr VirtualKey kKeyNumLock = 144;
inline constexpr VirtualKey kKeyScrollLock = 145;
inline constexpr VirtualKey kKeySemicolon = 186;
inline constexpr VirtualKey kKeyEquals = 187;
inline constexpr VirtualKey kKeyComma = 188;
inline constexpr VirtualKey kKeyMinus = 189;
inline constexpr VirtualKey kKeyPeriod = 190;
inline constexpr VirtualKey kKeySlash = 191;
inline constexpr VirtualKey kKeyBackquote = 192;
inline constexpr VirtualKey kKeyLeftBracket = 219;
inline constexpr VirtualKey kKeyBackslash = 220;
inline constexpr VirtualKey kKeyRightBracket = 221;
inline constexpr VirtualKey kKeyQuote = 222;
// Every other key: one code for all of them, which no key named above has.
inline constexpr VirtualKey kKeyOther = 255;

// A game controller's buttons, past every key of the keyboard, in the order of PadButton
// (gamepad_keys.h): kKeyPadA + the button's place. The D-pad and the stick give the direction
// codes, so that a keyboard's steering keys can be bound anew without taking the pad's.
inline constexpr VirtualKey kKeyPadA = 256;
inline constexpr VirtualKey kKeyPadB = 257;
inline constexpr VirtualKey kKeyPadX = 258;
inline constexpr VirtualKey kKeyPadY = 259;
inline constexpr VirtualKey kKeyPadBack = 260;
inline constexpr VirtualKey kKeyPadStart = 262;
inline constexpr VirtualKey kKeyPadLeftStick = 263;
inline constexpr VirtualKey kKeyPadRightStick = 264;
inline constexpr VirtualKey kKeyPadLeftShoulder = 265;
inline constexpr VirtualKey kKeyPadRightShoulder = 266;
inline constexpr VirtualKey kKeyPadUp = 267;
inline constexpr VirtualKey kKeyPadDown = 268;
inline constexpr VirtualKey kKeyPadLeft = 269;
inline constexpr VirtualKey kKeyPadRight = 270;
inline constexpr VirtualKey kKeyPadOther = 271;

// The page's touch buttons: keys of their own, so that a rebound keyboard leaves them working.
inline constexpr VirtualKey kKeyTouchUp = 288;
inline constexpr VirtualKey kKeyTouchDown = 289;
inline constexpr VirtualKey kKeyTouchLeft = 290;
inline constexpr VirtualKey kKeyTouchRight = 291;
inline constexpr VirtualKey kKeyTouchFire = 292;
inline constexpr VirtualKey kKeyTouchPause = 293;
inline constexpr VirtualKey kKeyTouchEnd = 294;
inline constexpr VirtualKey kKeyTouchSetup = 295;
inline constexpr VirtualKey kKeyTouchBomb = 296;

inline constexpr bool isPadKey(VirtualKey key) {
  return key >= kKeyPadA && key <= kKeyPadOther;
}
inline constexpr bool isTouchKey(VirtualKey key) {
  return key >= kKeyTouchUp && key <= kKeyTouchBomb;
}

// The code of function key n, 1 to 12.
inline constexpr VirtualKey functionKey(int n) {
  return kKeyF1 + static_cast<VirtualKey>(n - 1);
}

}  // namespace platform
