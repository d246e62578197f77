/*
 * Asks SoundManager for sound 0 at the start, then checks the emitter each frame and removes the
 * object when it is missing or stopped.
 */
#include "game/enemies/Explosion.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/core/SoundManager.h"

namespace skyrail {

void Explosion::Start() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShootSound(0);
}

void Explosion::Update() {
    if (!ps || !ps->IsPlaying()) world().Destroy(&gameObject());
}

}  // namespace skyrail
