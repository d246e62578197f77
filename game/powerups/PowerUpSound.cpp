/*
 * Plays a start clip once and then keeps a loop clip running on the same source, skipping
 * whichever is not set. Start reads the volume settings, so a later change does not reach the
 * running loop.
 */
#include "game/powerups/PowerUpSound.h"

#include "engine/audio/AudioSource.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

namespace {
float EffectsVolume() {
    return SettingsManager::SoundVolume() * SettingsManager::SfxVolume();
}
}  // namespace

void PowerUpSound::PlayOnce(const engine::AudioClipPtr& clip) {
    if (source && clip) source->PlayOneShot(clip, EffectsVolume());
}

void PowerUpSound::Start() {
    if (!source) source = GetComponent<engine::AudioSource>();
    PlayOnce(startClip);
    if (source && loopClip) {
        source->SetClip(loopClip);
        source->SetLoop(true);
        source->SetVolume(EffectsVolume());
        source->Play();
    }
}

}  // namespace skyrail
