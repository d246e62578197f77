#pragma once
// The pulsar's visible shell: a glowing sphere that is as large as the wave's damaging volume and fades as it
// grows, so the player sees exactly how far a wave reaches. Each new wave plays the wave's sound.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class MeshRenderer;
}

namespace skyrail {
class PowerUpExplosion;
class PowerUpSound;
}  // namespace skyrail

namespace content {

class PulsarShell : public engine::Component {
public:
    engine::Ref<skyrail::PowerUpExplosion> pulsar;
    engine::Ref<engine::MeshRenderer> shell;  // a unit sphere, scaled to the wave's radius
    engine::Ref<skyrail::PowerUpSound> sound;  // plays waveClip as each wave goes off
    engine::AudioClipPtr waveClip;
    engine::Color color = engine::Color::White();

    // Every frame after the wave has grown: the shell follows the volume.
    void LateUpdate() override;

private:
    int waves_ = 0;
};

}  // namespace content
