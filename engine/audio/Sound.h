#pragma once
// A sound effect or note made of synthesiser layers mixed together, optionally normalised, rendered to a
// mono clip:
//   Sound{Synth::Tone(Wave::Saw, 220.f, 0.4f).LowPass(1200.f, 2),
//         Synth::Noise(NoiseColor::White, 0.05f).HighPass(4000.f).Volume(0.3f)}
//       .Normalize(0.8f)
//       .Clip("zap");
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthLayer.h"

namespace engine {

class Sound {
public:
    Sound() = default;
    // A single layer is a sound on its own.
    Sound(SynthLayer layer);  // NOLINT(google-explicit-constructor): lets instruments return a bare layer
    Sound(std::initializer_list<SynthLayer> layers);

    [[nodiscard]] Sound Add(SynthLayer layer) const;
    // Scales the rendered sound so its loudest sample reaches `peak` (0 .. 1); a silent sound stays silent.
    [[nodiscard]] Sound Normalize(float peak = 0.9f) const;

    const std::vector<SynthLayer>& Layers() const { return layers_; }
    // From the start to the end of the last layer to finish.
    float Seconds() const;
    int Frames() const;

    std::vector<float> Render() const;
    AudioClipPtr Clip(std::string name) const;

private:
    std::vector<SynthLayer> layers_;
    float peak_ = 0.f;  // 0: not normalised
};

}  // namespace engine
