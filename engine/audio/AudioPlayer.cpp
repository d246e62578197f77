/*
 * Drives voices on a mixer through handles: one for the main clip and a list for the one-shots.
 * Volume, pan and loop are kept here too, so they can be set while unbound and are handed over
 * when a voice starts. Ended one-shots stay in the list until a later call prunes or clears it.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioPlayer::~AudioPlayer() {
    Stop();
}

void AudioPlayer::Bind(Mixer* mixer) {
    if (mixer == mixer_) return;
    // The handles came from the old mixer, so they are stopped and cleared before the pointer
    // changes.
    Stop();
    mixer_ = mixer;
}

void AudioPlayer::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (mixer_) mixer_->Stop(main_);
    main_ = {};
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    // NaN is caught first because std::clamp would let it through.
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (!mixer_) return;
    mixer_->SetVolume(main_, volume_);
    Prune();
    // Each one-shot keeps its own scale: volume 0.5 and scale 0.5 give 0.25.
    for (const OneShot& shot : oneShots_)
        mixer_->SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioPlayer::SetPan(float pan) {
    pan_ = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
    if (!mixer_) return;
    mixer_->SetPan(main_, pan_);
    Prune();
    for (const OneShot& shot : oneShots_)
        mixer_->SetPan(shot.voice, pan_);
}

void AudioPlayer::SetLoop(bool loop) {
    loop_ = loop;
    if (mixer_) mixer_->SetLoop(main_, loop_);
}

void AudioPlayer::Play() {
    if (!mixer_) {
        paused_ = false;
        return;
    }
    mixer_->Stop(main_);
    main_ = {};
    // Lets one-shots held by Pause() go on as well; main_ is already empty, so the old main voice
    // is not revived.
    Resume();
    main_ = mixer_->Play(clip_, {.volume = volume_, .pan = pan_, .loop = loop_});
}

void AudioPlayer::Pause() {
    if (paused_) return;
    paused_ = true;
    if (!mixer_) return;
    mixer_->Pause(main_);
    Prune();
    for (const OneShot& shot : oneShots_)
        mixer_->Pause(shot.voice);
}

void AudioPlayer::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (!mixer_) return;
    mixer_->Resume(main_);
    for (const OneShot& shot : oneShots_)
        mixer_->Resume(shot.voice);
    Prune();
}

void AudioPlayer::Stop() {
    paused_ = false;
    if (mixer_) {
        mixer_->Stop(main_);
        for (const OneShot& shot : oneShots_)
            mixer_->Stop(shot.voice);
    }
    main_ = {};
    oneShots_.clear();
}

bool AudioPlayer::IsPlaying() const {
    return mixer_ && mixer_->IsPlaying(main_);
}

float AudioPlayer::Time() const {
    return mixer_ ? mixer_->Position(main_) : 0.f;
}

void AudioPlayer::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!mixer_ || !clip) return;
    // Only the lower end is limited; a scale above 1 is kept.
    const float scale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
    Prune();
    const VoiceHandle voice = mixer_->Play(std::move(clip), {.volume = volume_ * scale, .pan = pan_});
    if (voice) oneShots_.push_back({voice, scale});
}

int AudioPlayer::OneShotCount() const {
    if (!mixer_) return 0;
    // Counts live voices instead of pruning, as a const method cannot change the list.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [this](const OneShot& shot) {
        return mixer_->IsAlive(shot.voice);
    }));
}

void AudioPlayer::Prune() {
    if (!mixer_) {
        oneShots_.clear();
        return;
    }
    std::erase_if(oneShots_, [this](const OneShot& shot) { return !mixer_->IsAlive(shot.voice); });
}

}  // namespace engine
