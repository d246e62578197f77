#pragma once
// One voice of the synthesiser: a tone or a noise burst with its envelope, pitch sweep, filters and level.
// Every setter returns a changed copy, so a sound reads like a recipe and a base layer can be varied:
//   Synth::Tone(Wave::Square, 440.f, 0.2f).Envelope(0.01f, 0.05f, 0.6f, 0.1f).Sweep(440.f,
//   110.f).LowPass(3000.f)
// Invalid numbers (a negative time, a frequency that is not positive ...) throw std::invalid_argument.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave : std::uint8_t { Sine, Square, Saw, Triangle };
enum class NoiseColor : std::uint8_t { White, Pink };

// Made by Synth::Tone() and Synth::Noise().
class SynthLayer {
public:
    // Attack rises to full level, decay falls to the sustain level (0 .. 1), release fades to silence and
    // ends with the layer. Without a call, a layer fades in over 2 ms and out over 5 ms so it does not click.
    [[nodiscard]] SynthLayer Envelope(float attack, float decay, float sustain, float release) const;
    // Glides the pitch exponentially from one frequency to another over `seconds` (0: the whole layer),
    // then holds it. Noise layers have no pitch and ignore it.
    [[nodiscard]] SynthLayer Sweep(float fromHz, float toHz, float seconds = 0.f) const;
    // Wobbles the pitch up and down by `semitones` at `rateHz`.
    [[nodiscard]] SynthLayer Vibrato(float rateHz, float semitones) const;
    // Share of each cycle a square wave spends high (0.5 is a plain square).
    [[nodiscard]] SynthLayer Duty(float duty) const;
    // One-pole (gentle, 6 dB/octave) or two-pole (steeper, 12 dB/octave) filters; several may follow one
    // another. The two-frequency forms glide the cutoff exponentially over the layer.
    [[nodiscard]] SynthLayer LowPass(float cutoffHz, int poles = 1) const;
    [[nodiscard]] SynthLayer LowPass(float fromHz, float toHz, int poles) const;
    [[nodiscard]] SynthLayer HighPass(float cutoffHz, int poles = 1) const;
    [[nodiscard]] SynthLayer HighPass(float fromHz, float toHz, int poles) const;
    // Linear level of the layer (before any normalisation of the sound it is part of).
    [[nodiscard]] SynthLayer Volume(float gain) const;
    // Starts the layer this late within the sound it is mixed into.
    [[nodiscard]] SynthLayer Delay(float seconds) const;
    // Seed of a noise layer; the same seed always gives the same noise.
    [[nodiscard]] SynthLayer Seed(std::uint32_t seed) const;
    // Sets the length, keeping everything else: the envelope's release still ends with the layer.
    [[nodiscard]] SynthLayer Length(float seconds) const;

    float Seconds() const { return seconds_; }
    float DelaySeconds() const { return delay_; }
    int Frames() const;
    int DelayFrames() const;

    // Adds the layer to `out`, whose first sample is the layer's own start (its delay is the caller's
    // business); samples past the end of `out` are dropped.
    void AddTo(std::span<float> out) const;
    // The layer alone, from its start, without its delay.
    std::vector<float> Render() const;
    // The layer alone as a mono clip.
    AudioClipPtr Clip(std::string name) const;

private:
    enum class Source : std::uint8_t { Tone, Noise };
    enum class FilterKind : std::uint8_t { LowPass, HighPass };
    struct Filter {
        FilterKind kind;
        int poles;
        float fromHz;
        float toHz;
    };

    friend class Synth;
    SynthLayer() = default;
    SynthLayer WithFilter(FilterKind kind, float fromHz, float toHz, int poles) const;
    float EnvelopeAt(float t) const;

    Source source_ = Source::Tone;
    Wave wave_ = Wave::Sine;
    NoiseColor color_ = NoiseColor::White;
    float hz_ = 440.f;
    float sweepTo_ = 440.f;
    float sweepSeconds_ = 0.f;
    float vibratoRate_ = 0.f;
    float vibratoDepth_ = 0.f;
    float duty_ = 0.5f;
    float seconds_ = 0.f;
    float delay_ = 0.f;
    float gain_ = 1.f;
    float attack_ = 0.002f;
    float decay_ = 0.f;
    float sustain_ = 1.f;
    float release_ = 0.005f;
    std::uint32_t seed_ = 1;
    std::vector<Filter> filters_;
};

}  // namespace engine
