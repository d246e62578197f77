/*
 * Reads the pulsar's wave count and collider radius each frame, plays a sound when the count
 * changes, and then scales and dims the shell to match, or hides it while the volume rests.
 */
#include "content/powerups/PulsarShell.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/powerups/PowerUpExplosion.h"
#include "game/powerups/PowerUpSound.h"

namespace content {

void PulsarShell::LateUpdate() {
    if (!pulsar || !shell || !pulsar->sphereCollider) return;
    if (pulsar->waves != waves_) {
        waves_ = pulsar->waves;
        if (sound) sound->PlayOnce(waveClip);
    }
    const float r = pulsar->sphereCollider->Radius();
    const bool growing = r > skyrail::PowerUpExplosion::kRestRadius * 2.f;
    shell->SetEnabled(growing);
    if (!growing) return;
    shell->transform().SetLocalScale(engine::Vec3::One() * r);
    const float fade = 1.f - r / pulsar->radius;
    // Halfway out, fade is 0.5 and the brightness 0.15 + 0.425 = 0.575; at the full radius 0.15
    // remains, so the edge is still visible.
    shell->OwnMaterial().SetMainColor(color.WithAlpha(1.f) * (0.15f + 0.85f * fade));
}

}  // namespace content
