#pragma once
// The key codes the controls' key-down events report (the virtual-key numbering: a letter's
// code is its capital's character code), and the characters their key-press events report
// for the keys that have one.

namespace platform::keys {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
// F1 to F12 are kF1 to kF1 + 11.
constexpr int kF1 = 112;
constexpr int kF6 = 117;

}  // namespace platform::keys
