#include "engine/backends/web/WebAudioOutput.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

// Seconds queued ahead of the audio context's clock, or below 0 while the context is not running.
EM_JS(double, skyrail_audio_ahead, (), {
    var a = Module.skyrailAudio;
    if (!a || !a.ctx || a.ctx.state !== 'running') return -1;
    return Math.max(0, a.next - a.ctx.currentTime);
});

// Queues `frames` interleaved stereo frames at the mixer's rate after what is queued already.
EM_JS(void, skyrail_audio_push, (const float* samples, int frames, int rate), {
    var a = Module.skyrailAudio;
    var ctx = a.ctx;
    var buffer = ctx.createBuffer(2, frames, rate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var base = samples >> 2;
    for (var i = 0; i < frames; i++) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(a.output || ctx.destination);
    var start = Math.max(a.next, ctx.currentTime + 0.01);
    source.start(start);
    a.next = start + frames / rate;
});

namespace engine {

WebAudioOutput::WebAudioOutput(Mixer& mixer) : mixer_(mixer), pump_(mixer) {}

void WebAudioOutput::Pump(float seconds) {
    const double ahead = skyrail_audio_ahead();
    if (ahead < 0.0) {
        if (playing_) Log::Warning("The browser stopped playing sound; the game carries on silent until it resumes.");
        playing_ = false;
        pump_.Pump(seconds);
        return;
    }
    if (!playing_) Log::Info("Sound plays through the browser's audio.");
    playing_ = true;
    if (ahead >= static_cast<double>(kAheadSeconds)) return;
    // In blocks of 256 frames, at most a quarter of a second (a tab that was away starts afresh).
    constexpr int kBlock = 256;
    int frames = static_cast<int>(std::ceil((static_cast<double>(kAheadSeconds) - ahead) * Mixer::kSampleRate));
    frames = std::clamp((frames + kBlock - 1) / kBlock * kBlock, kBlock, Mixer::kSampleRate / 4);
    buffer_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
    mixer_.Mix(buffer_.data(), frames);
    skyrail_audio_push(buffer_.data(), frames, Mixer::kSampleRate);
}

}  // namespace engine
