#pragma once

#include "platform/gamepad_keys.h"
#include "platform/virtual_key.h"

// Each button of a game controller gives its own key code (kKeyPadA on), and the D-pad and the
// left stick give the pad's direction codes, so that the binding table (actions.h) gives them
// their meaning, apart from the keyboard's: by default A fires and chooses, B drops a bomb,
// Start pauses, Back ends the game or leaves, Y shows help, X the setup. Guide is the system's
// and gives nothing. The entry points hand this table to the backend they start.
inline constexpr platform::ButtonMeaning kControllerButtons[] = {
    {platform::PadButton::A, {platform::kKeyPadA}},
    {platform::PadButton::B, {platform::kKeyPadB}},
    {platform::PadButton::X, {platform::kKeyPadX}},
    {platform::PadButton::Y, {platform::kKeyPadY}},
    {platform::PadButton::Back, {platform::kKeyPadBack}},
    {platform::PadButton::Start, {platform::kKeyPadStart}},
    {platform::PadButton::LeftStick, {platform::kKeyPadLeftStick}},
    {platform::PadButton::RightStick, {platform::kKeyPadRightStick}},
    {platform::PadButton::LeftShoulder, {platform::kKeyPadLeftShoulder}},
    {platform::PadButton::RightShoulder, {platform::kKeyPadRightShoulder}},
    {platform::PadButton::DpadUp, {platform::kKeyPadUp}},
    {platform::PadButton::DpadDown, {platform::kKeyPadDown}},
    {platform::PadButton::DpadLeft, {platform::kKeyPadLeft}},
    {platform::PadButton::DpadRight, {platform::kKeyPadRight}},
    {platform::PadButton::Other, {platform::kKeyPadOther}},
};
