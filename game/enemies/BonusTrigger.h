#pragma once
// A bonus pickup, dropped by an asteroid that carried a score or shield mark when it was shot down. It pops
// up a little, then falls, faster and faster, to rest on the rail at height −14.8; the robot collects it by
// touching it. A score bonus adds 1000 to the score; a shield bonus brings up the shield ("PowerUp_Shield"),
// or, when a shield is already up, makes it last its full time again. The asteroid's label travels with it.
//
// The template's root carries this component and a trigger volume; the embers left behind when it is
// collected are a child.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class BonusTrigger : public engine::Component {
public:
    enum class BonusTriggerType { SCORE = 0, SHIELD = 1 };

    static constexpr const char* kShieldPath = "PowerUp_Shield";
    static constexpr float kRestHeight = -14.8f;  // where a pickup comes to rest
    static constexpr float kRise = 2.f;           // it rises until this far above where it was dropped...
    static constexpr float kRiseTarget = 3.f;     // ...easing towards this far above it
    static constexpr float kRiseRate = 4.f;       // fraction per second of the way left
    static constexpr float kFallGain = 0.5f;      // falling speed gained per 1/30 s (15 units/s²)
    static constexpr float kFallSpeedMax = 10.f;  // units per second

    int scoreToReceive = 1000;                            // added by a score bonus
    bool triggerChecked = false;                          // collected already: a pickup counts once
    engine::Ref<engine::GameObject> myTransform;          // the moving object
    engine::Ref<engine::GameObject> bonusTexTransform;    // the label, given by the asteroid
    float initPosY = 0.f;                                 // the height at which it was dropped
    engine::Vec3 newPos;                                  // its position; only the height changes
    bool canFall = false;                                 // it has risen: from now on it only falls
    engine::Ref<engine::ParticleEmitter> embersParticle;  // left behind and played when it is collected
    BonusTriggerType bonusTriggerType = BonusTriggerType::SCORE;
    float fallSpeed = 0.f;  // units per second

    // Called by the asteroid right after it dropped the pickup and gave it its label: the label leaves the
    // asteroid and follows the pickup, keeping its place in the world.
    void Init();

    // When the pickup is created: it starts where it stands (Init says so again for the asteroid's drop).
    void Awake() override;
    // Every frame: rises, then falls to its resting height. Nothing moves while the game is paused.
    void Update() override;
    // After every pickup has moved this frame: lifts the label above the labels of pickups dropped before it
    // that lie close by, so that a pile of pickups on the rail shows a column of labels, not one blur.
    void LateUpdate() override;
    // When another volume enters the pickup's: the robot collects it.
    void OnTriggerEnter(engine::Collider& other) override;

    // A label as the pile sees it: where its pickup lies, how far above the pickup its foot is, its size.
    struct LabelSpot {
        engine::Vec3 at;     // the pickup's position
        float foot = 0.f;    // the label's lowest point, above `at`, before any lift
        float width = 0.f;   // across the view
        float height = 0.f;  // upwards
    };
    static constexpr float kLabelGap = 0.15f;  // between labels in a column
    // How far each label must rise so that no two labels of close pickups overlap: each in turn rises just
    // above those before it that it would cover. Labels of pickups apart by more than their widths stay.
    static std::vector<float> LabelLifts(const std::vector<LabelSpot>& spots);

private:
    engine::GameObject& Moving() const;
    void Collect();
    // The label's own place under the pickup, taken when it joined the pickup.
    engine::Vec3 labelBase_;
    bool hasLabelBase_ = false;
};

}  // namespace skyrail
