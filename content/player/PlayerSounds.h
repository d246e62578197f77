#pragma once
// The robot's own sounds, synthesised in code and shared by both cities (made the first time they are asked
// for).
#include "engine/audio/AudioClip.h"

namespace content {

// The robot's blaster: a short bright chirp, quiet enough to repeat ten times a second.
engine::AudioClipPtr ShotSound();

}  // namespace content
