#pragma once
// What an audio source does, bound to a mixer: one main clip that can play, pause, resume and stop, plus
// one-shots that overlap it and each other. Used on the game's thread; sound ignores the game's time scale.
// The mixer must outlive the player, or the player must be bound to none before the mixer goes.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

class AudioPlayer {
public:
    // Unbound: every call is accepted and nothing sounds until Bind() gives it a mixer.
    AudioPlayer() = default;
    explicit AudioPlayer(Mixer& mixer) : mixer_(&mixer) {}
    // Stops the main clip and every one-shot.
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Moves to another mixer (or none); whatever played on the old one stops.
    void Bind(Mixer* mixer);
    Mixer* BoundMixer() const { return mixer_; }

    const AudioClipPtr& Clip() const { return clip_; }
    // A different clip stops the main voice; Play() starts the new one.
    void SetClip(AudioClipPtr clip);
    // 0 .. 1; applies at once to the main voice and to every one-shot still sounding.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // -1 left .. +1 right, for the main voice and the one-shots.
    float Pan() const { return pan_; }
    void SetPan(float pan);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning, cutting off the main voice if it was sounding.
    void Play();
    // Pauses the main voice and the one-shots; they keep their place.
    void Pause();
    // Continues whatever Pause() held, from where it stopped.
    void Resume();
    void UnPause() { Resume(); }
    // Stops the main voice and every one-shot.
    void Stop();
    // True while the main clip sounds (not paused, not ended, not stopped); one-shots do not count.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Playback position of the main clip in seconds; 0 when it is not playing or paused.
    float Time() const;

    // Plays a clip once on top of everything else, at Volume() * volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);
    // One-shots still sounding or paused.
    int OneShotCount() const;

private:
    struct OneShot {
        VoiceHandle voice;
        float scale;
    };
    void Prune();

    Mixer* mixer_ = nullptr;
    AudioClipPtr clip_;
    float volume_ = 1.f;
    float pan_ = 0.f;
    bool loop_ = false;
    bool paused_ = false;
    VoiceHandle main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
