/*
 * Keeps a fixed table of voices that the game changes through handles and the sound device's
 * thread reads in Mix(), all under one mutex. Play() fills a slot, Mix() adds each playing voice
 * into the output and then limits the sum, and Advance() moves the same state on without samples.
 * A voice that reaches its end frees its slot but leaves its clip there, to be released later by
 * Play(), StopAll() or the mixer's own end. The private helpers take no lock themselves and rely
 * on their callers holding it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

// The limiter holds the loudest channel at this level and lets go over about a fifth of a second.
constexpr float kLimiterCeiling = 0.95f;
// The factor applied per frame: after 0.2 s, or 8820 frames, a cut has shrunk to 1/e, about 37
// percent of what it was.
const float kLimiterHold = std::exp(-1.f / (0.2f * static_cast<float>(Mixer::kSampleRate)));

float CleanVolume(float volume) {
    if (!(volume > 0.f)) return 0.f;  // also catches NaN
    return std::min(volume, Mixer::kMaxVolume);
}

float CleanPan(float pan) {
    if (std::isnan(pan)) return 0.f;
    return std::clamp(pan, -1.f, 1.f);
}

// Identity below the clean level, then a smooth knee that approaches 1 and never reaches it.
float SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= Mixer::kCleanLevel) return x;
    constexpr float room = 1.f - Mixer::kCleanLevel;
    // For x = 1.0 the excess is 0.1 and the room 0.1, so the result is 0.9 + 0.1 * tanh(1), about
    // 0.976.
    const float shaped = Mixer::kCleanLevel + room * std::tanh((a - Mixer::kCleanLevel) / room);
    return std::copysign(shaped, x);
}

}  // namespace

Mixer::Mixer(int maxVoices) {
    if (maxVoices < 1 || maxVoices > 4096) {
        throw std::invalid_argument("Mixer: " + std::to_string(maxVoices) +
                                    " voices asked for; a mixer has between 1 and 4096");
    }
    // The table keeps this size for the mixer's life, so slot numbers and Voice pointers stay
    // valid.
    voices_.resize(static_cast<size_t>(maxVoices));
}

// A handle matches only while its generation equals the slot's. Free() changes that number, so an
// old handle finds nothing even after the slot is reused. The pointer may be used only while the
// mutex is held.
Mixer::Voice* Mixer::Find(VoiceHandle voice) {
    if (voice.IsNull() || voice.Slot() >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.Slot()];
    if (v.state == State::Free || v.generation != voice.Generation()) return nullptr;
    return &v;
}

const Mixer::Voice* Mixer::Find(VoiceHandle voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::Retarget(Voice& voice, bool glide) {
    // Balance law: the centre plays the clip as made on both sides; panning turns the far side down.
    voice.targetLeft = voice.volume * std::min(1.f, 1.f - voice.pan);
    // Volume 0.8 with pan 0.5 gives left 0.8 * 0.5 = 0.4 and right 0.8 * 1 = 0.8.
    voice.targetRight = voice.volume * std::min(1.f, 1.f + voice.pan);
    if (!glide) {
        voice.gainLeft = voice.targetLeft;
        voice.gainRight = voice.targetRight;
        // Also drops a glide left unfinished by the slot's previous voice.
        voice.rampLeft = 0;
        return;
    }
    // Here rampLeft counts the frames still to glide, for both sides. A change in mid-glide starts
    // again from the gain reached so far, with a full 256 frames to go.
    voice.rampLeft = kRampFrames;
    voice.stepLeft = (voice.targetLeft - voice.gainLeft) / static_cast<float>(kRampFrames);
    voice.stepRight = (voice.targetRight - voice.gainRight) / static_cast<float>(kRampFrames);
}

// Leaves the clip in place, because this also runs from Mix() on the sound device's thread, where
// dropping the last reference would free memory.
void Mixer::Free(Voice& voice) {
    voice.state = State::Free;
    ++voice.generation;
    // After the largest 32-bit value the count wraps to 0, which is skipped so that no voice
    // carries generation 0.
    if (voice.generation == 0) voice.generation = 1;
}

VoiceHandle Mixer::Play(AudioClipPtr clip, const VoiceOptions& options) {
    if (!clip || clip->Frames() == 0) return {};
    if (Audible()) clip->Prepare();  // here, before the lock, so the sound device never waits for it
    std::unique_lock lock(mutex_);
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (v.state == State::Free) {
            slot = &v;
            break;
        }
    }
    if (!slot) {
        // The lowest order is the voice started longest ago. Paused voices can be taken too;
        // looping ones cannot.
        for (Voice& v : voices_) {
            if (!v.loop && (!slot || v.order < slot->order)) slot = &v;
        }
        if (!slot) return {};
        // Changes the generation, so handles to the voice that made way go stale before the slot
        // is refilled.
        Free(*slot);
    }
    // Holding the old clip here delays its release until after the unlock, so freeing a large
    // sample buffer does not keep the mixing thread waiting.
    AudioClipPtr previous = std::exchange(slot->clip, std::move(clip));
    slot->state = options.paused ? State::Paused : State::Playing;
    slot->loop = options.loop;
    slot->position = 0;
    slot->volume = CleanVolume(options.volume);
    slot->pan = CleanPan(options.pan);
    slot->order = nextOrder_++;
    Retarget(*slot, false);
    const VoiceHandle handle(static_cast<std::uint32_t>(slot - voices_.data()), slot->generation);
    lock.unlock();
    previous.reset();  // the clip of an ended voice is let go here, on the game's thread
    return handle;
}

void Mixer::Stop(VoiceHandle voice) {
    // Declared before the lock, so it is destroyed after the lock is released and the clip is
    // freed outside it.
    AudioClipPtr released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        Free(*v);
        released = std::move(v->clip);
    }
}

void Mixer::StopAll() {
    std::vector<AudioClipPtr> released;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state != State::Free) Free(v);
        // Covers free slots too, which may still hold the clip of a voice that ended by itself.
        if (v.clip) released.push_back(std::move(v.clip));
    }
}

void Mixer::Pause(VoiceHandle voice) {
    std::lock_guard lock(mutex_);
    // Mix() and Advance() skip paused voices, so the position and any unfinished glide stay as
    // they are.
    if (Voice* v = Find(voice)) v->state = State::Paused;
}

void Mixer::Resume(VoiceHandle voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->state = State::Playing;
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->volume = CleanVolume(volume);
        // Past frame 0 the change glides; at frame 0 it lands at once, so a voice not yet begun
        // opens at its new level.
        Retarget(*v, v->position > 0);
    }
}

void Mixer::SetPan(VoiceHandle voice, float pan) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->pan = CleanPan(pan);
        Retarget(*v, v->position > 0);
    }
}

void Mixer::SetLoop(VoiceHandle voice, bool loop) {
    std::lock_guard lock(mutex_);
    // Mixing looks at the flag only when the clip's end is reached, so turning it off lets the
    // current pass play out.
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && v->state == State::Paused;
}

bool Mixer::IsAlive(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

float Mixer::Volume(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->volume : 0.f;
}

float Mixer::Pan(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->pan : 0.f;
}

float Mixer::Position(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) / static_cast<float>(kSampleRate) : 0.f;
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state != State::Free; }));
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    // The master can only turn the mix down: it stops at 1, while a single voice may go up to
    // kMaxVolume.
    master_ = std::min(CleanVolume(volume), 1.f);
}

std::int64_t Mixer::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

void Mixer::SetAudible(bool audible) {
    audible_.store(audible, std::memory_order_relaxed);
    if (!audible) return;
    // Clips are collected under the lock but made after it, since making one can take long and
    // would block Mix(). The copied pointers keep them alive meanwhile.
    std::vector<AudioClipPtr> waiting;
    {
        std::lock_guard lock(mutex_);
        for (const Voice& v : voices_) {
            if (v.state != State::Free && v.clip && !v.clip->Ready()) waiting.push_back(v.clip);
        }
    }
    for (const AudioClipPtr& clip : waiting)
        clip->Prepare();
}

void Mixer::AdvanceVoice(Voice& voice, int frames) {
    // Must be above 0, which Play() ensures by refusing empty clips; a looping voice of length 0
    // would never leave the loop below.
    const int length = voice.clip->Frames();
    int done = 0;
    while (done < frames) {
        // A looping clip of 1000 frames at position 900, asked for 300, takes 100, wraps to 0,
        // then takes 200 and rests at 200.
        const int chunk = std::min(frames - done, length - voice.position);
        if (voice.rampLeft > 0) {
            // The glide steps as Mix steps it, one frame at a time, so a voice heard later sounds the same.
            const int ramp = std::min(chunk, voice.rampLeft);
            for (int i = 0; i < ramp; ++i) {
                voice.gainLeft += voice.stepLeft;
                voice.gainRight += voice.stepRight;
            }
            voice.rampLeft -= ramp;
            if (voice.rampLeft == 0) {
                // Lands exactly on the targets, clearing the rounding error that the repeated
                // steps gathered.
                voice.gainLeft = voice.targetLeft;
                voice.gainRight = voice.targetRight;
            }
        }
        done += chunk;
        voice.position += chunk;
        if (voice.position >= length) {
            if (!voice.loop) {
                Free(voice);
                return;
            }
            voice.position = 0;
        }
    }
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    // Checked before Samples() is called, because that call would make the samples right here,
    // with the mixer locked.
    if (!voice.clip->Ready()) {
        // Its samples are being made on the game's thread; the sound device does not wait for them.
        AdvanceVoice(voice, frames);
        return;
    }
    const AudioClip& clip = *voice.clip;
    const float* samples = clip.Samples().data();
    const int channels = clip.Channels();
    const int length = clip.Frames();
    int done = 0;
    while (done < frames) {
        const int chunk = std::min(frames - done, length - voice.position);
        float* o = out + 2 * done;
        const float* s = samples + static_cast<std::ptrdiff_t>(voice.position) * channels;
        for (int i = 0; i < chunk; ++i) {
            if (voice.rampLeft > 0) {
                voice.gainLeft += voice.stepLeft;
                voice.gainRight += voice.stepRight;
                if (--voice.rampLeft == 0) {
                    voice.gainLeft = voice.targetLeft;
                    voice.gainRight = voice.targetRight;
                }
            }
            const float left = s[0];
            // For mono this is index 0, the same sample as the left; for stereo it is index 1.
            const float right = s[channels - 1];
            // Adds to what earlier voices wrote, which is why Mix() clears the buffer first.
            o[0] += left * voice.gainLeft;
            o[1] += right * voice.gainRight;
            o += 2;
            s += channels;
        }
        done += chunk;
        voice.position += chunk;
        if (voice.position >= length) {
            if (!voice.loop) {
                // The rest of the block gets nothing more from this voice.
                Free(voice);
                return;
            }
            voice.position = 0;
        }
    }
}

void Mixer::Limit(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        left *= master_;
        right *= master_;
        // Instant attack, smooth release: the gain drops at once to hold a peak at the ceiling, then
        // recovers towards unity. A quiet stream keeps a gain of exactly 1.
        float cut = limiterCut_ * kLimiterHold;
        // Ends the fading tail, which would otherwise linger as ever smaller cuts.
        if (cut < 1e-6f) cut = 0.f;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // A peak of 1.9 gives a cut of 1 - 0.95 / 1.9 = 0.5, bringing it to 0.95, which SoftClip
        // then eases to about 0.946. Both sides share the gain, so the stereo balance holds.
        if (peak * (1.f - cut) > kLimiterCeiling) cut = 1.f - kLimiterCeiling / peak;
        limiterCut_ = cut;
        const float gain = 1.f - cut;
        left = SoftClip(left * gain);
        right = SoftClip(right * gain);
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Needs no lock, as it touches only the caller's buffer.
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state == State::Playing) MixVoice(v, out, frames);
    }
    Limit(out, frames);
    framesMixed_ += frames;
}

// Leaves the limiter alone: limiterCut_ keeps its value from the last Mix().
void Mixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state == State::Playing) AdvanceVoice(v, frames);
    }
    framesMixed_ += frames;
}

}  // namespace engine
