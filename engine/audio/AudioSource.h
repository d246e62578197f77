#pragma once
// A component that plays sound from its game object: one clip that plays, pauses, resumes and stops, and
// one-shots on top. It plays on the world's mixer (AudioSystem); sound runs on real time, not the game's
// time scale. Disabling the component or hiding its object stops it; destroying it silences it.
//
// A volume change waits for the frame's audio phase: the mixer, which the sound device reads on its own
// thread at any moment, only ever hears the volume that a frame left in force, never a value that the game
// set and took back within the frame. A voice that starts takes the source's volume at once.
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip) { player_.SetClip(std::move(clip)); }

    const AudioClipPtr& Clip() const { return player_.Clip(); }
    void SetClip(AudioClipPtr clip) { player_.SetClip(std::move(clip)); }
    // The volume last set (0 .. 1); the mixer hears it from the next audio phase on.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // What the mixer plays now: the volume in force since the last audio phase.
    float MixedVolume() const { return player_.Volume(); }
    // The audio phase: hands a changed volume to the mixer (AudioSystem calls it).
    void ApplyVolume();
    float Pan() const { return player_.Pan(); }
    void SetPan(float pan) { player_.SetPan(pan); }
    bool Loop() const { return player_.Loop(); }
    void SetLoop(bool loop) { player_.SetLoop(loop); }
    // Plays the clip each time the component becomes active and enabled.
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

    // From the beginning, cutting off the clip if it was sounding.
    void Play();
    // Holds the clip and the one-shots where they are.
    void Pause() { player_.Pause(); }
    void UnPause() { player_.Resume(); }
    void Resume() { player_.Resume(); }
    // Ends the clip and every one-shot.
    void Stop() { player_.Stop(); }
    // The clip is sounding (one-shots do not count).
    bool IsPlaying() const { return player_.IsPlaying(); }
    bool IsPaused() const { return player_.IsPaused(); }
    // Seconds into the clip.
    float Time() const { return player_.Time(); }
    // Plays a clip once over whatever sounds, at Volume() * volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);
    int OneShotCount() const { return player_.OneShotCount(); }

    // When the component becomes active and enabled: plays if PlayOnEnable() is set.
    void OnEnable() override;
    // When it stops being active and enabled: stops.
    void OnDisable() override;
    // When it is destroyed: stops the clip and every one-shot.
    void OnDestroy() override;

private:
    AudioPlayer& Bound();

    AudioPlayer player_;
    float volume_ = 1.f;
    bool volumePending_ = false;
    bool playOnEnable_ = false;
};

}  // namespace engine
