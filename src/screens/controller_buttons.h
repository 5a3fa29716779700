#pragma once

#include "platform/gamepad_keys.h"
#include "platform/virtual_key.h"

// What each button of a game controller means to the game, as the keys the screens answer: A
// fires in play and plays on the start menu (Space and N; the screens where one means something
// give the other no meaning, and a help page turns once for both, since they arrive together),
// Y shows help (H), X the setup (S), Start pauses (F1), Back ends the game or quits (Esc). The
// other buttons are a key of no meaning, which still moves the picture screens on; Guide is the
// system's and gives nothing. The D-pad and the left stick steer as the arrow keys. The entry
// points hand this table to the backend they start.
inline constexpr platform::ButtonMeaning kControllerButtons[] = {
    {platform::PadButton::A, {platform::kKeySpace, 'N'}},
    {platform::PadButton::Y, {'H'}},
    {platform::PadButton::X, {'S'}},
    {platform::PadButton::Start, {platform::kKeyF1}},
    {platform::PadButton::Back, {platform::kKeyEscape}},
    {platform::PadButton::B, {platform::kKeyOther}},
    {platform::PadButton::LeftStick, {platform::kKeyOther}},
    {platform::PadButton::RightStick, {platform::kKeyOther}},
    {platform::PadButton::LeftShoulder, {platform::kKeyOther}},
    {platform::PadButton::RightShoulder, {platform::kKeyOther}},
    {platform::PadButton::Other, {platform::kKeyOther}},
};
