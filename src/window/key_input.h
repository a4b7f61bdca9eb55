// Keys as the window model sees them: the few it acts on, and the modifier state held with them.
#pragma once

namespace kesh {

enum class Key { kF1, kF2, kF8, kOther };

// Modifier keys and mouse buttons held while a key goes down or up, as a set of flags.
using ShiftState = unsigned;
inline constexpr ShiftState kShiftKey = 1;
inline constexpr ShiftState kAltKey = 2;
inline constexpr ShiftState kCtrlKey = 4;
inline constexpr ShiftState kMouseButton = 8;  // any mouse button

}  // namespace kesh
