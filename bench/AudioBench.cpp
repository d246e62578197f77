// The cost of sound: one device buffer mixed from a full mixer, a 30-second music loop rendered by the
// sequencer, and a layered sound effect rendered by the synthesiser.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Instruments.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"

namespace {

using namespace engine;

// Times one Mix call with every voice busy. Items are frames, so an Arg of 512 counts 512 per
// iteration, whatever the number of voices.
void BM_MixFullMixer(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    Mixer mixer;
    const AudioClipPtr mono = Synth::Tone(Wave::Saw, 220.f, 1.f).Clip("mono");
    const AudioClipPtr stereo = AudioClip::Make("stereo", 2, std::vector<float>(2 * 44100, 0.01f));
    for (int i = 0; i < mixer.MaxVoices(); ++i) {
        // Looping keeps the load constant: voices that ran out would leave later iterations mixing
        // fewer of them. Odd voices are mono and even ones stereo, with pans cycling from -0.4 (i
        // = 0) to 0.4 (i = 4).
        mixer.Play(i % 2 ? mono : stereo, {.volume = 0.1f, .pan = (i % 5) * 0.2f - 0.4f, .loop = true});
    }
    // Two samples per frame, left and right, so 512 frames need 1024 floats.
    std::vector<float> out(2 * static_cast<size_t>(frames));
    for (auto _ : state) {
        mixer.Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["voices"] = mixer.MaxVoices();
}
BENCHMARK(BM_MixFullMixer)->Arg(512)->Unit(benchmark::kMicrosecond);

Sequencer ThirtySecondLoop() {
    Sequencer song(120.f, 15);  // 15 bars of 4 beats at 120: 30 s
    // The last bass note starts at 12 and lasts 4, ending at 16, the number given to Repeat. The
    // lead also ends at 16 but repeats at 32, and the pad's two chords of 32 fill its 64.
    song.Track("bass", Instruments::Bass())
        .Add(0, 36.f, 3)
        .Add(4, 36.f, 2)
        .Add(8, 39.f, 3)
        .Add(12, 34.f, 4)
        .Repeat(16);
    song.Track("lead", Instruments::Lead(), 0.5f, -0.2f)
        .Add(0, 72.f, 2)
        .Add(3, 75.f, 1)
        .Add(4, 79.f, 4)
        .Add(10, 77.f, 2)
        .Add(12, 75.f, 4)
        .Repeat(32);
    song.Track("pad", Instruments::Pad(), 0.35f)
        .Chord(0, {60.f, 63.f, 67.f}, 32)
        .Chord(32, {58.f, 62.f, 65.f}, 32)
        .Repeat(64);
    // Each Hits pattern has 16 characters to match its Repeat(16); change both together.
    song.Track("pluck", Instruments::Pluck(), 0.4f, 0.3f).Hits("x.x.x.x.x.x.x.x.", 84.f).Repeat(16);
    song.Track("kick", Instruments::Kick()).Hits("X...X...X...X...").Repeat(16);
    song.Track("snare", Instruments::Snare(), 0.7f).Hits("....X.......X...").Repeat(16);
    song.Track("hats", Instruments::HiHat(), 0.4f, 0.4f).Hits("xxXxxxXxxxXxxxXX").Repeat(16);
    return song;
}

void BM_SequencerThirtySeconds(benchmark::State& state) {
    // Built once outside the loop, so the time covers Render and not the writing of the tracks.
    const Sequencer song = ThirtySecondLoop();
    for (auto _ : state) {
        AudioClipPtr clip = song.Render("theme");
        benchmark::DoNotOptimize(clip);
    }
    state.counters["seconds_of_music"] = static_cast<double>(song.Seconds());
}
BENCHMARK(BM_SequencerThirtySeconds)->Unit(benchmark::kMillisecond);

void BM_SynthLayeredEffect(benchmark::State& state) {
    // The layers are put together before timing starts; the loop measures only Normalize and Clip.
    // As blast is const, each iteration begins from the same unnormalised sound.
    const Sound blast{
        Synth::Noise(NoiseColor::Pink, 1.2f, 9).LowPass(8000.f, 120.f, 2).Envelope(0.002f, 0.3f, 0.4f, 0.8f),
        Synth::Tone(Wave::Sine, 90.f, 0.8f).Sweep(90.f, 30.f).Envelope(0.001f, 0.2f, 0.5f, 0.5f),
        Synth::Tone(Wave::Square, 1200.f, 0.15f).Sweep(1200.f, 200.f).LowPass(3000.f).Volume(0.3f)};
    for (auto _ : state) {
        AudioClipPtr clip = blast.Normalize(0.9f).Clip("blast");
        benchmark::DoNotOptimize(clip);
    }
    state.counters["seconds_of_sound"] = static_cast<double>(blast.Seconds());
}
BENCHMARK(BM_SynthLayeredEffect)->Unit(benchmark::kMillisecond);

}  // namespace
