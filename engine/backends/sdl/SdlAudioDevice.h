#pragma once
// Plays a mixer through the default sound device (44100 Hz stereo float). Without a device the game runs
// silent: one warning says why, and Pump() moves the mixer on each frame so voices still start and end.
// Typical use by the window backend:
//   SdlAudioDevice device(world.Get<AudioSystem>().mixer());
//   world.Get<AudioSystem>().SetOutput(&device);   // and SetOutput(nullptr) before the device goes
#include <cstdint>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioPump.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioDevice : public AudioOutput {
public:
    // Opens the device and starts pulling from `mixer` on SDL's audio thread. Never throws for a missing
    // device. The mixer must outlive the device.
    explicit SdlAudioDevice(Mixer& mixer);
    // Stops the audio thread before returning.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // True while a device plays the mixer.
    bool IsOpen() const { return device_ != 0; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy" ...), empty when silent.
    const std::string& Driver() const { return driver_; }
    // Once per game frame with the frame's real (unscaled) time (AudioSystem does it when this device is
    // its output). Does nothing while the device pulls; when silent, or after the device is lost, it mixes
    // that much time and throws it away.
    void Pump(float seconds) override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Close();

    Mixer& mixer_;
    AudioPump pump_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string driver_;
};

}  // namespace engine
