#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/backends/sdl/QuietStderr.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// About 12 ms a buffer: short enough that a shot is heard with its flash, long enough not to starve.
constexpr Uint16 kBufferFrames = 512;

void WarnSilent(const std::string& reason) {
    Log::Warning("No sound device: " + reason + ". The game runs silent.");
}

std::string SdlReason(const char* what) {
    const char* error = SDL_GetError();
    return std::string(what) + (error && *error ? std::string(" (") + error + ")" : std::string());
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer_(mixer), pump_(mixer) {
    int started = 0;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        WarnSilent(SdlReason("the audio system did not start"));
        return;
    }
    subsystem_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer always sees 44100 Hz stereo.
    {
        QuietStderr quiet;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (device_ == 0) {
        WarnSilent(SdlReason("the default device did not open"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    driver_.clear();
}

void SdlAudioDevice::Pump(float seconds) {
    if (device_ != 0) {
        if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
        // Unplugged or otherwise gone: carry on without it.
        WarnSilent("the sound device (" + driver_ + ") stopped working");
        Close();
    }
    pump_.Pump(seconds);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    device->mixer_.Mix(static_cast<float*>(static_cast<void*>(stream)), frames);
}

}  // namespace engine
