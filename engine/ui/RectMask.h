#pragma once
// Clips what its children draw to its rectangle, and keeps the pointer from reaching their parts outside it.
// A scroll view's viewport has one.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
