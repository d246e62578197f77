#pragma once
// A power-up's sound: plays its clip once at the stored sound × effects volume when the power-up starts, and
// optionally a closing clip when the power-up object goes.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace skyrail {

class PowerUpSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // plays on the power-up's object
    engine::AudioClipPtr startClip;           // when the power-up starts
    engine::AudioClipPtr loopClip;            // held while it lives (may be empty)

    // Plays `clip` once at the stored volumes on this power-up's source.
    void PlayOnce(const engine::AudioClipPtr& clip);

    // On the first frame: the start clip, and the held clip if there is one.
    void Start() override;
};

}  // namespace skyrail
