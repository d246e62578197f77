// The sound device over SDL: it plays a mixer on SDL's audio thread, and without a device the game runs silent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace {

using namespace std::chrono_literals;

engine::AudioClipPtr Beep(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.25f);
    return engine::AudioClip::Make("beep", 1, std::move(samples));
}

TEST(SdlAudioDevice, PullsTheMixerOnItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Mixer mixer;
    engine::SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.IsOpen());
    EXPECT_EQ(device.Driver(), "dummy");
    auto voice = mixer.Play(Beep(0.1f));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // The device plays in real time: a tenth of a second of sound is over well within a second.
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(SdlAudioDevice, WithoutADeviceWarnsOnceAndRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    engine::Mixer mixer;
    engine::SdlAudioDevice device(mixer);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No sound device"));
    EXPECT_TRUE(log.Contains("The game runs silent"));
    auto voice = mixer.Play(Beep(0.1f));
    for (int i = 0; i < 5; ++i) device.Pump(1.f / 30.f);
    EXPECT_FALSE(mixer.IsPlaying(voice));  // the silent pump still moves sound on
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
