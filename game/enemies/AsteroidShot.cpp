/*
 * Flies a shot in a straight line to a point fixed on its first frame. Start stores the target and
 * the spin axis that Update uses; arriving or touching the player destroys the object.
 */
#include "game/enemies/AsteroidShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/player/IPlayer.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;

void AsteroidShot::Start() {
    myTransform = &gameObject();
    // Without a player the shot aims where it stands and vanishes at once.
    Player* player = Player::instance.Get();
    targetPos = player ? player->transform().Position() : transform().Position();
    randomRotation = {-static_cast<float>(engine::Random::Range(1, 10)), 0.f,
                      -static_cast<float>(engine::Random::Range(1, 10))};
}

void AsteroidShot::Update() {
    if (!myTransform) return;
    engine::Transform& moved = myTransform->transform();
    const float dt = world().DeltaTime();
    const Vec3 position = Vec3::MoveTowards(moved.Position(), targetPos, speed * dt);
    moved.SetPosition(position);
    // MoveTowards does not overshoot, so the last step lands on the target and passes this tiny
    // squared distance.
    if ((position - targetPos).SqrLength() < 1e-10f) world().Destroy(&gameObject());
    moved.Rotate(randomRotation, dt * kSpinSpeed, engine::Space::Self);
}

void AsteroidShot::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    // A shot already marked for destruction deals no more damage, so a second touch before it is
    // gone does not count.
    if (!touched.CompareTag(Tags::kPlayer) || gameObject().MarkedForDestruction()) return;
    if (IPlayer* player = touched.GetComponentInParent<IPlayer>()) player->ReceiveDamageFrom(kDamage, transform().Position());
    world().Destroy(&gameObject());
}

}  // namespace skyrail
