#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

AudioPlayer& AudioSource::Bound() {
    if (!player_.BoundMixer()) player_.Bind(&world().Get<AudioSystem>().mixer());
    return player_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (volume_ == player_.Volume()) {
        volumePending_ = false;  // set and set back within the frame: the mixer never hears of it
        return;
    }
    if (!volumePending_) world().Get<AudioSystem>().ApplyVolumeLater(*this);
    volumePending_ = true;
}

void AudioSource::ApplyVolume() {
    volumePending_ = false;
    player_.SetVolume(volume_);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;  // an inactive source stays silent, as a disabled one would
    ApplyVolume();
    Bound().Play();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    ApplyVolume();
    Bound().PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    if (!playOnEnable_) return;
    ApplyVolume();
    Bound().Play();
}

void AudioSource::OnDisable() {
    player_.Stop();
}

void AudioSource::OnDestroy() {
    player_.Stop();
}

}  // namespace engine
