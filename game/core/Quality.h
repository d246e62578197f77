#pragma once
// The graphics quality setting, applied as the engine's quality level of the same number.
namespace skyrail {

enum class Quality : int { VERY_LOW = 0, LOW = 1, MEDIUM = 2, HIGH = 3, VERY_HIGH = 4 };

}  // namespace skyrail
