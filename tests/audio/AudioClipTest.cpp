/*
 * Checks that AudioClip derives its frame count and length from interleaved samples, and that its
 * constructor throws std::invalid_argument for malformed input, with a message naming both the
 * clip and the fault.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(AudioClipTest, DescribesItsSamples) {
    // 44100 interleaved samples over 2 channels make 22050 frames, half a second at 44100 Hz.
    const AudioClip stereo("hum", 2, std::vector<float>(2 * 22050, 0.1f));
    EXPECT_EQ(stereo.Name(), "hum");
    EXPECT_EQ(stereo.Channels(), 2);
    EXPECT_EQ(stereo.SampleRate(), 44100);
    EXPECT_EQ(stereo.Frames(), 22050);
    EXPECT_FLOAT_EQ(stereo.Seconds(), 0.5f);

    const AudioClip mono("click", 1, {0.f, 0.5f, -0.5f});
    EXPECT_EQ(mono.Frames(), 3);
    EXPECT_EQ(mono.Sample(2, 0), -0.5f);
}

// A row of bad constructor arguments; message is a fragment the exception text must contain, not
// the whole text.
struct BadClip {
    const char* label;
    int channels;
    std::vector<float> samples;
    int rate;
    const char* message;
};

TEST(AudioClipTest, RefusesMalformedClipsWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<BadClip> cases = {
        {"no channels", 0, {0.f}, 44100, "0 channels"},
        {"surround", 6, std::vector<float>(6, 0.f), 44100, "6 channels"},
        {"other rate", 1, {0.f}, 22050, "22050 Hz"},
        {"half a frame", 2, {0.f, 0.f, 0.f}, 44100, "whole number"},
        {"NaN sample", 1, {0.f, nan}, 44100, "sample 1"},
        {"infinite sample", 2, {inf, 0.f}, 44100, "sample 0"},
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            AudioClip clip("bad", c.channels, c.samples, c.rate);
            // Reached only when the constructor did not throw; the failure is recorded without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
