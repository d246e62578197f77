#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

AudioPlayer& AudioSource::Bound() {
    if (!player_.BoundMixer()) player_.Bind(&world().Get<AudioSystem>().mixer());
    return player_;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;  // an inactive source stays silent, as a disabled one would
    Bound().Play();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    Bound().PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnEnable_) Bound().Play();
}

void AudioSource::OnDisable() {
    player_.Stop();
}

void AudioSource::OnDestroy() {
    player_.Stop();
}

}  // namespace engine
