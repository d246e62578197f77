/*
 * Folds the run's state into one 64-bit number, always in the same order, because the hash depends
 * on the order as well as the values. It only reads: the random state is looked at, not drawn
 * from, so taking a checksum does not disturb the run.
 */
#include "app/replay/StateHash.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/player/Player.h"

namespace app::replay {

namespace {

class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    void Float(float f) { Bytes(&f, sizeof f); }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// The tags of what takes part in the fight.
constexpr const char* kTags[] = {"Player", "Enemy", "Enemy_02", "Boss", "BossRing", "Damageable"};

}  // namespace

uint64_t StateHash(engine::World& world) {
    Fnv h;
    for (uint32_t r : engine::Random::State()) h.Int(r);
    if (skyrail::Player* robot = skyrail::Player::instance.Get()) {
        h.Int(robot->currentScore);
        h.Float(robot->currentHealth);
        h.Float(robot->angle);
    }
    h.Int(skyrail::Player::alive ? 1 : 0);
    for (const char* tag : kTags) {
        const auto objects = world.FindAllWithTag(tag);
        // The count marks where one tag's positions end, so an object changing tag changes the
        // hash.
        h.Int(static_cast<int64_t>(objects.size()));
        for (engine::GameObject* object : objects) {
            const engine::Vec3 p = object->transform().Position();
            h.Float(p.x);
            h.Float(p.y);
            h.Float(p.z);
        }
    }
    return h.Value();
}

}  // namespace app::replay
