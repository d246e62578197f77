#pragma once
// The game's music and sounds, synthesised in code. Each clip is made the first time it is asked for and
// shared by every scene that plays it afterwards, so a scene loads without rendering music again.
//
// A city scene's sound manager holds, in its order: the city's level track (looped), the end-of-level jingle
// (played once) and the boss track (looped); and the explosion as effect 0.
#include "content/city/CityLook.h"
#include "engine/audio/AudioClip.h"

namespace content {

// The looping track of a city's levels: a slow night groove in A minor, or a brighter dusk groove in D.
engine::AudioClipPtr LevelMusic(CityLook::Music theme);
// A short rising jingle, played once when the level is over.
engine::AudioClipPtr EndOfLevelMusic();
// A driving loop in E for the boss fights of both cities.
engine::AudioClipPtr BossMusic();
// The title screen's calm loop.
engine::AudioClipPtr MenuMusic();
// A blast with a deep thump: everything that explodes.
engine::AudioClipPtr ExplosionSound();
// A short tick for buttons.
engine::AudioClipPtr ClickSound();

}  // namespace content
