#pragma once
// The one death of the small enemies: asteroids, spike wheels and the Sentinel's missiles.
//
// An enemy explodes once, whatever reaches it in the same frame (a shot, the ground, another enemy, the end
// of the level): the first explosion clears `canDestroy`, and every later one does nothing.
// - Destroy(), the explosion of a fight: the camera shakes, `explosionObj` is left where the enemy stands,
//   and, for the enemies the waves wait for (CountedEnemy), the counter their creator raised goes down and
//   the next spawn step runs. Then the enemy's object goes.
// - When the level ends (HudManager::OnGameFinished) every enemy still listening explodes silently: the
//   explosion object and nothing else, no shake, no counter, no spawn step.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/enemies/IEnemy.h"

namespace engine {
class Transform;
}

namespace skyrail {

class PrismBossManager;

class Enemy : public engine::Component, public IEnemy {
public:
    engine::TemplateRef explosionObj = nullptr;  // created where the enemy explodes
    bool canDestroy = true;  // cleared by the first explosion: an enemy explodes (and counts) once

    // Does nothing: a touch alone does not hurt an enemy.
    void Collision() override {}
    // The explosion of a fight: camera shake, the explosion object, what the death tells the run, the
    // enemy's object goes. Once.
    void Destroy() override;
    // When it is destroyed: stops listening for the end of the level.
    void OnDestroy() override;

protected:
    // From the first frame on, the end of the level makes the enemy explode silently.
    void ListenForTheEnd();
    // The enemy goes without any explosion (a rising missile at the end of its life): it no longer listens
    // for the end of the level and counts as exploded.
    void Expire();

    // Where the explosion object is left, at this place's position and rotation.
    virtual engine::Transform& ExplosionPlace();
    // What a counted death tells the run, between the explosion and the removal; nothing by default.
    virtual void Reported() {}
    // Removes what the explosion leaves of the enemy; by default its own object.
    virtual void Remove();

private:
    void GeneralDestroy();
    // The one explosion, of a fight (`counted`) or silent.
    void Explode(bool counted);

    engine::Subscription gameFinished_;
};

// An enemy that a level waits for: whoever creates one counts it on the game manager's `counter` before it
// exists, and its counted explosion uncounts it and runs the next spawn step (of the Prism boss that sent it,
// else of the wave spawner).
class CountedEnemy : public Enemy {
public:
    // When set, the counted explosion asks the Prism boss for its next spawn group instead of running the
    // wave step.
    engine::Ref<PrismBossManager> prismBossManager;
    // False for an enemy whose creator did not count it (the Sentinel's wheels): its explosion then lowers
    // no counter, though it still runs the next spawn step.
    bool counted = true;

protected:
    explicit CountedEnemy(GameManager::Counter counter) : counter_(counter) {}
    void Reported() override;

private:
    GameManager::Counter counter_;
};

}  // namespace skyrail
