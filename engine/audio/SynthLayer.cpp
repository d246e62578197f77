/*
 * Turns a layer's settings into samples. The setters check their numbers and return changed
 * copies; AddTo does the synthesis frame by frame. There an oscillator or noise value passes
 * through the filters in the order they were added, is scaled by envelope and gain, and is added
 * to the caller's buffer. Phase, noise and filter state live only for one AddTo call, so rendering
 * a layer twice gives the same samples.
 */
#include "engine/audio/SynthLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr float kLongest = 600.f;  // ten minutes is more than any sound the game makes
constexpr double kPi = std::numbers::pi;

// Callers build the message even when the check passes, so this suits the setters and not the
// per-frame loop.
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument("Synth: " + what);
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void RequireSeconds(float seconds, const char* what, bool allowZero) {
    const bool ok =
        std::isfinite(seconds) && (allowZero ? seconds >= 0.f : seconds > 0.f) && seconds <= kLongest;
    Require(ok, std::string(what) + " of " + Num(seconds) + " s; it must be " +
                    (allowZero ? "0" : "above 0") + " and at most " + Num(kLongest) + " s");
}

void RequireHz(float hz, const char* what) {
    Require(std::isfinite(hz) && hz > 0.f && hz <= 0.5f * AudioClip::kSampleRate,
            std::string(what) + " of " + Num(hz) + " Hz; it must be above 0 and at most 22050 Hz");
}

// Removes the step of a naive square or saw wave around each jump, which keeps high notes from aliasing.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt. AddTo caps dt at
    // 0.5, so this zone and the one below never overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the jump t is rescaled to -1 .. 0, and the correction climbs from 0 towards 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * kPi * phase);
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // Phase counted from the falling edge, wrapped into 0 .. 1: with a duty of 0.25, phase
            // 0.5 gives 1.25 and then 0.25. The correction is subtracted because this edge goes
            // down.
            double falling = phase + 1.0 - duty;
            falling -= std::floor(falling);
            v -= PolyBlep(falling, dt);
            return v;
        }
        case Wave::Saw:
            // The saw drops from 1 to -1 where the phase wraps, hence the minus sign; at phase 0
            // the sum is -1 + 1 = 0, the middle of the jump.
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Triangle: {
            // The shift makes the wave start at 0 and rise: phase 0 gives u = 0.75 and a value of
            // 0, phase 0.25 gives u = 0 and the peak of 1. With no jumps in the wave, PolyBlep is
            // not needed.
            double u = phase + 0.75;
            u -= std::floor(u);
            return 4.0 * std::fabs(u - 0.5) - 1.0;
        }
    }
    return 0.0;
}

// Small, fast and the same on every machine, unlike the standard distributions.
class NoiseSource {
public:
    // Scrambles the seed so that neighbours such as 1 and 2 start from very different states.
    explicit NoiseSource(std::uint32_t seed) {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = static_cast<std::uint32_t>(z ^ (z >> 31));
        // The shifts and xors in White() turn 0 into 0 again, so a zero state would give -1 for
        // ever.
        if (state_ == 0) state_ = 0x6D2B79F5u;
    }
    float White() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the upper 24 bits, which a float holds exactly, and maps 0 .. 16777215 onto -1 to
        // just below 1.
        return static_cast<float>(state_ >> 8) * (2.f / 16777216.f) - 1.f;
    }
    // Equal energy per octave, from a sum of leaky integrators of white noise.
    float Pink() {
        const float w = White();
        b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
        b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
        b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
        b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
        b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
        b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
        const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
        // Stored after the sum, so this term adds the white value of the previous sample.
        b_[6] = w * 0.115926f;
        return pink * 0.11f;
    }

private:
    std::uint32_t state_;
    float b_[7] = {};
};

// Zero-delay-feedback filters: stable and smooth even while the cutoff glides.
class FilterStage {
public:
    FilterStage(bool lowPass, int poles, float fromHz, float toHz, int frames)
        : lowPass_(lowPass), poles_(poles), cutoff_(Clamp(fromHz)), to_(Clamp(toHz)) {
        // Compared after clamping, so two cutoffs beyond the same limit count as steady. Requiring
        // more than one frame keeps the exponent below from dividing by zero.
        sweeping_ = cutoff_ != to_ && frames > 1;
        // The glide takes frames - 1 steps, so the last frame is filtered at the end cutoff: 1000
        // to 250 Hz over 3 frames has a ratio of 0.5 and runs 1000, 500, 250.
        ratio_ = sweeping_ ? std::pow(to_ / cutoff_, 1.0 / (frames - 1)) : 1.0;
        Update();
    }

    float Process(float x) {
        float y;
        // One pole: s1_ carries the integrator state between samples, and the high-pass is
        // whatever the low-pass leaves of the input.
        if (poles_ == 1) {
            const float v = (x - s1_) * g1_;
            const float lp = v + s1_;
            s1_ = lp + v;
            y = lowPass_ ? lp : x - lp;
        } else {
            // Two poles: v1 is the band-pass and v2 the low-pass output, with s1_ and s2_ as their
            // integrator states. The high-pass is the input less the damped band and the low part.
            const float v3 = x - s2_;
            const float v1 = a1_ * s1_ + a2_ * v3;
            const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
            s1_ = 2.f * v1 - s1_;
            s2_ = 2.f * v2 - s2_;
            y = lowPass_ ? v2 : x - kDamping * v1 - v2;
        }
        // Moves the cutoff after the sample is done, so the first frame uses the starting cutoff.
        // Steady filters skip the tangent in Update().
        if (sweeping_) {
            cutoff_ *= ratio_;
            Update();
        }
        return y;
    }

private:
    static constexpr float kDamping = 1.41421356f;  // Butterworth: no resonant bump
    // The upper limit stays below half the sample rate, where the tangent in Update() runs off to
    // infinity.
    static double Clamp(float hz) { return std::clamp(static_cast<double>(hz), 10.0, 0.49 * kRate); }

    void Update() {
        // The tangent makes up for the frequency warping of the discrete filter, so the cutoff
        // lands where it was asked for.
        const double g = std::tan(kPi * cutoff_ / kRate);
        g1_ = static_cast<float>(g / (1.0 + g));
        const double a1 = 1.0 / (1.0 + g * (g + static_cast<double>(kDamping)));
        a1_ = static_cast<float>(a1);
        a2_ = static_cast<float>(g * a1);
        a3_ = static_cast<float>(g * g * a1);
    }

    bool lowPass_;
    int poles_;
    double cutoff_;
    double to_;
    bool sweeping_ = false;
    double ratio_ = 1.0;
    float g1_ = 0.f, a1_ = 0.f, a2_ = 0.f, a3_ = 0.f;
    float s1_ = 0.f, s2_ = 0.f;
};

}  // namespace

SynthLayer SynthLayer::Envelope(float attack, float decay, float sustain, float release) const {
    RequireSeconds(attack, "an attack", true);
    RequireSeconds(decay, "a decay", true);
    RequireSeconds(release, "a release", true);
    Require(std::isfinite(sustain) && sustain >= 0.f && sustain <= 1.f,
            "a sustain level of " + Num(sustain) + "; it must be between 0 and 1");
    SynthLayer l = *this;
    l.attack_ = attack;
    l.decay_ = decay;
    l.sustain_ = sustain;
    l.release_ = release;
    return l;
}

SynthLayer SynthLayer::Sweep(float fromHz, float toHz, float seconds) const {
    RequireHz(fromHz, "a sweep start");
    RequireHz(toHz, "a sweep end");
    // A time of 0 is stored as it is and resolved in AddTo, so a later Length() also stretches the
    // glide.
    RequireSeconds(seconds, "a sweep time", true);
    SynthLayer l = *this;
    l.hz_ = fromHz;
    l.sweepTo_ = toHz;
    l.sweepSeconds_ = seconds;
    return l;
}

SynthLayer SynthLayer::Vibrato(float rateHz, float semitones) const {
    Require(std::isfinite(rateHz) && rateHz >= 0.f && rateHz <= 100.f,
            "a vibrato rate of " + Num(rateHz) + " Hz; it must be between 0 and 100 Hz");
    Require(std::isfinite(semitones) && semitones >= 0.f && semitones <= 24.f,
            "a vibrato depth of " + Num(semitones) + " semitones; it must be between 0 and 24");
    SynthLayer l = *this;
    l.vibratoRate_ = rateHz;
    l.vibratoDepth_ = semitones;
    return l;
}

SynthLayer SynthLayer::Duty(float duty) const {
    Require(std::isfinite(duty) && duty > 0.f && duty < 1.f,
            "a duty of " + Num(duty) + "; it must lie between 0 and 1");
    SynthLayer l = *this;
    l.duty_ = duty;
    return l;
}

SynthLayer SynthLayer::WithFilter(FilterKind kind, float fromHz, float toHz, int poles) const {
    Require(std::isfinite(fromHz) && fromHz > 0.f && std::isfinite(toHz) && toHz > 0.f,
            "a filter cutoff of " + Num(fromHz) + " .. " + Num(toHz) + " Hz; a cutoff must be above 0 Hz");
    Require(poles == 1 || poles == 2, "a filter of " + std::to_string(poles) + " poles; it has 1 or 2");
    SynthLayer l = *this;
    // Appends, so repeated calls chain filters. Cutoffs above the usable range are accepted here
    // and clamped by FilterStage.
    l.filters_.push_back({kind, poles, fromHz, toHz});
    return l;
}

SynthLayer SynthLayer::LowPass(float cutoffHz, int poles) const {
    return WithFilter(FilterKind::LowPass, cutoffHz, cutoffHz, poles);
}
// Has no default for poles: a call with two arguments means cutoff and poles, and a glide needs
// all three.
SynthLayer SynthLayer::LowPass(float fromHz, float toHz, int poles) const {
    return WithFilter(FilterKind::LowPass, fromHz, toHz, poles);
}
SynthLayer SynthLayer::HighPass(float cutoffHz, int poles) const {
    return WithFilter(FilterKind::HighPass, cutoffHz, cutoffHz, poles);
}
SynthLayer SynthLayer::HighPass(float fromHz, float toHz, int poles) const {
    return WithFilter(FilterKind::HighPass, fromHz, toHz, poles);
}

SynthLayer SynthLayer::Volume(float gain) const {
    Require(std::isfinite(gain) && gain >= 0.f && gain <= 100.f,
            "a volume of " + Num(gain) + "; it must be between 0 and 100");
    SynthLayer l = *this;
    // Replaces any earlier gain; two calls do not multiply.
    l.gain_ = gain;
    return l;
}

SynthLayer SynthLayer::Delay(float seconds) const {
    RequireSeconds(seconds, "a delay", true);
    SynthLayer l = *this;
    l.delay_ = seconds;
    return l;
}

SynthLayer SynthLayer::Seed(std::uint32_t seed) const {
    SynthLayer l = *this;
    l.seed_ = seed;
    return l;
}

SynthLayer SynthLayer::Length(float seconds) const {
    RequireSeconds(seconds, "a length", false);
    SynthLayer l = *this;
    l.seconds_ = seconds;
    return l;
}

int SynthLayer::Frames() const {
    // Rounds, so a float time just under a whole number of frames does not lose one.
    return static_cast<int>(std::lround(static_cast<double>(seconds_) * kRate));
}
int SynthLayer::DelayFrames() const {
    return static_cast<int>(std::lround(static_cast<double>(delay_) * kRate));
}

float SynthLayer::EnvelopeAt(float t) const {
    const auto gate = [this](float u) {
        // With an attack or decay of 0 the comparison fails, so neither division can be by zero.
        if (u < attack_) return u / attack_;
        u -= attack_;
        // With a sustain of 0.6, halfway through the decay gives 1 - 0.4 * 0.5 = 0.8.
        if (u < decay_) return 1.f - (1.f - sustain_) * u / decay_;
        return sustain_;
    };
    const float gateEnd = std::max(0.f, seconds_ - release_);
    if (t < gateEnd) return gate(t);
    if (release_ <= 0.f) return gate(gateEnd);
    // The release fades from the level reached at gateEnd, which need not be the sustain level.
    // For 0.1 s with an attack of 0.2 and a release of 0.05, the level at 0.05 s is 0.25, and at
    // 0.075 s it is 0.125.
    return gate(gateEnd) * std::max(0.f, 1.f - (t - gateEnd) / release_);
}

void SynthLayer::AddTo(std::span<float> out) const {
    const int frames = std::min(Frames(), static_cast<int>(out.size()));
    if (frames <= 0) return;

    std::vector<FilterStage> filters;
    filters.reserve(filters_.size());
    for (const Filter& f : filters_) {
        // Takes the full layer length, not the shortened count, so a glide keeps its pace when
        // `out` cuts the layer off.
        filters.emplace_back(f.kind == FilterKind::LowPass, f.poles, f.fromHz, f.toHz, Frames());
    }
    NoiseSource noise(seed_);

    // At least one frame, because the count divides the exponent below.
    const double sweepFrames = std::max(
        1.0, std::round(static_cast<double>(sweepSeconds_ > 0.f ? sweepSeconds_ : seconds_) * kRate));
    // Equal ratios per frame sound like an even glide: 880 to 220 Hz over 2 frames has a ratio of
    // 0.5 and passes through 440.
    const double sweepRatio =
        std::pow(static_cast<double>(sweepTo_) / static_cast<double>(hz_), 1.0 / sweepFrames);
    const bool sweeping = hz_ != sweepTo_;
    const double vibratoStep = 2.0 * kPi * static_cast<double>(vibratoRate_) / kRate;
    // The sine swings the exponent by this many octaves each way, so a depth of 12 runs between
    // half and double the pitch.
    const double vibratoOctaves = static_cast<double>(vibratoDepth_) / 12.0;
    double freq = static_cast<double>(hz_);
    double phase = 0.0;

    for (int i = 0; i < frames; ++i) {
        double x;
        if (source_ == Source::Tone) {
            // Vibrato bends this copy, leaving freq to follow the sweep alone.
            double f = freq;
            if (vibratoDepth_ > 0.f) f *= std::exp2(vibratoOctaves * std::sin(vibratoStep * i));
            // Vibrato can lift the pitch past half the sample rate; the cap keeps PolyBlep's two
            // zones apart.
            const double dt = std::min(f / kRate, 0.5);
            x = Oscillator(wave_, phase, dt, static_cast<double>(duty_));
            // Adding up the phase, instead of computing it from time, keeps the wave continuous
            // while the pitch changes.
            phase += dt;
            if (phase >= 1.0) phase -= std::floor(phase);
            // Once the sweep time is over the pitch is set to the exact target, dropping the
            // rounding error of the repeated products.
            if (sweeping) freq = i + 1 < sweepFrames ? freq * sweepRatio : static_cast<double>(sweepTo_);
        } else {
            x = static_cast<double>(color_ == NoiseColor::White ? noise.White() : noise.Pink());
        }
        auto y = static_cast<float>(x);
        for (FilterStage& filter : filters)
            y = filter.Process(y);
        const float t = static_cast<float>(static_cast<double>(i) / kRate);
        out[static_cast<size_t>(i)] += y * EnvelopeAt(t) * gain_;
    }
}

std::vector<float> SynthLayer::Render() const {
    std::vector<float> out(static_cast<size_t>(Frames()), 0.f);
    AddTo(out);
    return out;
}

AudioClipPtr SynthLayer::Clip(std::string name) const {
    return AudioClip::Make(std::move(name), 1, Render());
}

}  // namespace engine
