#pragma once
// The object tags and physics layer names that scenes, templates, trigger contacts and look-ups share. A
// template sets its root's tag from here and a contact tests it with the same constant, so the two cannot
// drift apart.

namespace skyrail {

struct Tags {
    // The robot.
    static constexpr const char* kPlayer = "Player";
    // Asteroids and missiles: what shots, power-ups and the shield hit.
    static constexpr const char* kEnemy = "Enemy";
    // Spike wheels.
    static constexpr const char* kSpikeWheel = "Enemy_02";
    // A boss's root, and the Prism's rings.
    static constexpr const char* kBoss = "Boss";
    static constexpr const char* kBossRing = "BossRing";
    // The slab under the rail that an asteroid past the robot lands on, and the blocks where wheels leave.
    static constexpr const char* kGround = "Ground";
    static constexpr const char* kMapLimit = "MapLimit";
    // Whatever else an asteroid explodes on.
    static constexpr const char* kDamageable = "Damageable";
    // Scene markers: the rail's centre and the light of the menu's boss preview.
    static constexpr const char* kMapCenter = "MapCenter";
    static constexpr const char* kBossVisualizationLight = "BossVisualizationLight";
    // Shots of the shooting asteroids, bonus pickups, the robot's shots, power-up objects and their shots.
    static constexpr const char* kEnemyShot = "EnemyShot";
    static constexpr const char* kBonus = "Bonus";
    static constexpr const char* kPlayerShot = "PlayerShot";
    static constexpr const char* kPowerUp = "PowerUp";
    static constexpr const char* kPowerUpShot = "PowerUpShot";
    // An object that no look-up or contact is meant to find.
    static constexpr const char* kUntagged = "Untagged";
};

// Physics layers: the robot's (for the Prism's beams), the enemies' and the bosses' (for the laser's casts).
struct PhysicsLayers {
    static constexpr const char* kRobot = "Robot";
    static constexpr const char* kEnemy = "Enemy";
    static constexpr const char* kBoss = "Boss";
};

}  // namespace skyrail
