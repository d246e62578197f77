#pragma once
// Sums the voices that play clips into the stereo stream the sound device plays.
//
// Mix() runs on the sound device's thread while the game starts, stops and changes voices on the main thread;
// one mutex, held for a call or for one block of mixing, keeps both sides consistent.
//
// A deferred clip's samples are made on the game's thread, never on the sound device's: when a voice starts
// while the mixer is audible (the default; the world's sound service turns it off while no device plays it),
// or for the voices already playing when it becomes audible. A silent mixer moves its voices on with
// Advance() and reads no samples at all.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

// How a new voice starts.
struct VoiceOptions {
    float volume = 1.f;  // linear gain, 0 .. Mixer::kMaxVolume
    float pan = 0.f;     // -1 left .. 0 centre .. +1 right
    bool loop = false;
    bool paused = false;  // start paused at the first frame
};

class Mixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = 2;
    static constexpr int kDefaultMaxVoices = 64;
    static constexpr float kMaxVolume = 16.f;
    // Frames over which a volume or pan change of a sounding voice glides, so changes do not click.
    static constexpr int kRampFrames = 256;
    // The limiter keeps every output sample inside (-1, 1); quieter sums pass unchanged below this level.
    static constexpr float kCleanLevel = 0.9f;

    explicit Mixer(int maxVoices = kDefaultMaxVoices);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts a voice; when audible, makes a deferred clip's samples first. Returns the null handle for a missing
    // or empty clip. When every voice is busy the
    // oldest non-looping voice makes way; if all of them loop, the new sound is dropped (null handle).
    VoiceHandle Play(AudioClipPtr clip, const VoiceOptions& options = {});
    void Stop(VoiceHandle voice);
    void StopAll();
    // A paused voice keeps its place and is silent; Resume() continues from that place.
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPan(VoiceHandle voice, float pan);
    void SetLoop(VoiceHandle voice, bool loop);

    // True while the voice sounds: started, not paused, not stopped, not at the end of a non-looping clip.
    bool IsPlaying(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    // True while the voice exists, playing or paused.
    bool IsAlive(VoiceHandle voice) const;
    // Volume and pan the voice was given last; 0 for a stale handle.
    float Volume(VoiceHandle voice) const;
    float Pan(VoiceHandle voice) const;
    // Playback position in seconds from the start of the clip; 0 for a stale handle.
    float Position(VoiceHandle voice) const;

    // Voices alive (playing or paused).
    int VoiceCount() const;
    int MaxVoices() const { return static_cast<int>(voices_.size()); }

    float MasterVolume() const;
    void SetMasterVolume(float volume);

    // Whether something listens. Turning it on makes the samples of the clips that voices are playing.
    bool Audible() const { return audible_.load(std::memory_order_relaxed); }
    void SetAudible(bool audible);

    // Writes `frames` interleaved stereo frames (2 * frames floats) to `out` and moves every playing voice
    // on. Called on the sound device's thread, or on the main thread when there is no device. A voice whose
    // deferred clip is not made yet moves on silently.
    void Mix(float* out, int frames);
    // Moves every playing voice on by `frames` exactly as Mix would (positions, ends, loops, volume glides)
    // without reading or writing a sample: for a run that throws the sound away.
    void Advance(int frames);
    // Frames mixed since the mixer was made.
    std::int64_t FramesMixed() const;

private:
    enum class State : std::uint8_t { Free, Playing, Paused };

    struct Voice {
        AudioClipPtr clip;  // kept after the voice ends so the audio thread never frees a clip
        std::uint32_t generation = 1;
        State state = State::Free;
        bool loop = false;
        int position = 0;
        float volume = 1.f;
        float pan = 0.f;
        float gainLeft = 0.f;  // gains applied now, gliding to the targets
        float gainRight = 0.f;
        float targetLeft = 0.f;
        float targetRight = 0.f;
        float stepLeft = 0.f;
        float stepRight = 0.f;
        int rampLeft = 0;
        std::uint64_t order = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    static void Retarget(Voice& voice, bool glide);
    static void Free(Voice& voice);
    static void MixVoice(Voice& voice, float* out, int frames);
    static void AdvanceVoice(Voice& voice, int frames);
    void Limit(float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::uint64_t nextOrder_ = 0;
    float master_ = 1.f;
    float limiterCut_ = 0.f;  // 1 - the limiter's gain: kept as the cut so the release never stalls
    std::int64_t framesMixed_ = 0;
    std::atomic<bool> audible_{true};
};

}  // namespace engine
