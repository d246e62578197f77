#pragma once
// What the bot sees of a frame: one look at the world, taken before it moves its hands and after the frame
// has run, from which every decision is made. It holds copies of what the game shows (places, speeds, the
// bosses' states), and for each enemy, shot and pickup the object it belongs to, by which the bot's memory
// knows it again; those pointers are only good for the frame the look was taken in.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app::bot {

struct Snapshot {
    // When the bot first saw a thing and from when it acts on it (game seconds), as its memory holds them.
    struct Noticed {
        engine::GameObject* object = nullptr;
        double since = 0.0;
        double noticeAt = 0.0;
    };
    struct Asteroid : Noticed {
        engine::Vec3 at;
        float speedX = 0.f;  // degrees per second round the ring
        float speedY = 0.f;  // sinking, units per second
        float damage = 0.f;
        bool canMove = false;
        bool canDestroy = false;
        bool shootOnPlayer = false;
    };
    struct Wheel : Noticed {
        engine::Vec3 at;
        bool initialized = false;
        bool canMove = false;
        bool canDestroy = false;
        bool jumps = false;          // a jumping wheel (or its mimic)
        float movementSpeed = 0.f;   // degrees per second round the ring
        int dir = 1;                 // 1 rolls towards lower ring angles
        float life = 0.f;
        float animationTimePos = 0.f;
        float animationSpeed = 0.f;
        float jumpRate = 0.f;
        float jumpTime = 0.f;
    };
    struct Shot : Noticed {
        bool aimed = false;  // it has a target place
        engine::Vec3 at;
        engine::Vec3 targetPos;
    };
    // A boss's missile that rises and falls.
    struct Falling : Noticed {
        engine::Vec3 at;
        int dir = 1;          // −1 falls and can hit
        engine::Vec3 ground;  // its marker on the ground, else where it is
    };
    // A boss's missile that follows a path to where the robot was.
    struct Following : Noticed {
        engine::Vec3 at;   // its moving root
        engine::Vec3 own;  // its own object
        bool exploded = false;
        std::optional<engine::Vec3> pathEnd;
    };
    struct Pickup : Noticed {
        engine::Vec3 at;
        bool shield = false;
    };
    struct BossBody {
        engine::GameObject* object = nullptr;
        engine::Vec3 at;
    };
    struct Robot {
        engine::Vec3 position;
        engine::Vec3 gun;  // where its shots leave from
        float health = 0.f;
        float maxHealth = 0.f;
        int score = 0;
    };
    struct Sentinel {
        bool dead = false;
        bool idle = false;
        bool teleporting = false;
        float health = 0.f;
        float maxHealth = 0.f;
    };
    struct Prism {
        bool dead = false;
        bool entering = false;  // its entry is still running
        bool secondAttack = false;
        bool hasBeam = false;   // the beam's object is there
        bool beamOn = false;
        bool hasLine = false;   // the beam's line is there
        engine::Vec3 lineFrom;
        engine::Vec3 lineTo;
        float life = 0.f;
        float maxLife = 0.f;
        float timeFirstLine = 0.f;
        bool firstTime = false;
    };
    struct Shield {
        bool canDestroy = false;
        float lifeTime = 0.f;
        float time = 0.f;
    };
    struct Store {
        std::array<bool, 5> canUse{};
        float cooldownTime = 0.f;
    };

    engine::Vec3 centre;  // of the map
    bool alive = false;         // the robot lives
    bool levelRunning = false;  // and the level runs
    std::optional<Robot> robot;
    std::vector<Asteroid> asteroids;
    std::vector<Wheel> wheels;
    std::vector<Shot> shots;
    std::vector<Falling> falling;
    std::vector<Following> following;
    std::vector<Pickup> pickups;
    std::vector<BossBody> bossBodies;  // what is tagged as the boss
    std::optional<Sentinel> sentinel;
    std::optional<Prism> prism;
    std::optional<Shield> shield;
    std::optional<float> laserReach;  // while the steerable laser burns: how far round the ring it is cast from
    std::optional<Store> store;
    std::optional<std::string> bossName;  // the boss of the level (empty for none), once the level has its waves
    bool gameManager = false;  // the level's manager is there
    bool bossSpawned = false;
    bool endOpen = false;    // the end window has opened
    bool endSettled = false;  // and finished its entry
    std::optional<float> endScore;  // the score the end window has counted up to

    // The prism fight is on: the Prism stands and has not died.
    bool PrismFight() const { return prism && !prism->dead; }
};

// Takes the look at the world.
Snapshot Look(engine::World& world);

}  // namespace app::bot
