#pragma once
// The power-up buttons of a level run. The player owns a stock of five kinds of power-up that persists
// between runs; the HUD shows one button per kind with its count. Pressing a button spends one unit, makes
// the robot create that power-up and starts a cooldown of 21 seconds shared by all five buttons, during which
// no power-up can be used: the cooldown dials empty over those seconds and the power-up images are dimmed.
// The stock is written to the store and flushed on each use, so it survives the level whatever its outcome.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace skyrail {

class PowerUpManager : public engine::Component {
public:
    static constexpr int kPowerUpCount = 5;
    // The index of each kind, as the buttons, the stock ids and the robot's templates number them.
    static constexpr int kEnergyIndex = 0;
    static constexpr int kSphereIndex = 1;
    static constexpr int kPulsarIndex = 2;
    static constexpr int kLaserIndex = 3;
    static constexpr int kLaserFanIndex = 4;

    // The store id of a power-up's stock: "01_powerup" for index 0 up to "05_powerup" for index 4.
    static std::string PowerUpId(int index);
    // A count as the buttons show it: a "0" in front of a single digit ("07", "00", "12").
    static std::string CountText(int count);
    // What the player calls each kind, by index ("Pulsar" for 2); empty for any other index.
    static std::string PowerUpName(int index);

    std::vector<engine::Ref<engine::GameObject>> powerUpsObj;     // the five buttons by index; hidden at stock 0
    std::vector<engine::Ref<engine::Image>> cooldownTimeViewer;  // fill shows the remaining cooldown
    std::vector<engine::Ref<engine::Image>> imgPowerUps;         // dimmed during the cooldown
    std::vector<engine::Ref<engine::Text>> textPowerUpsCount;    // the stock count of each button, by index
    std::vector<int> powerUpCountList;                           // the stock read when the level starts
    float cooldown = 21.f;                                       // length of the shared cooldown, seconds
    float cooldownTime = 0.f;  // remaining cooldown; a power-up can be used when it is ≤ 0
    int lastUsed = -1;         // the index of the power-up used last in this level; -1 before the first
    std::array<engine::Color, 2> colors{engine::Color(1.f, 1.f, 1.f, 1.f),   // ready
                                        engine::Color(1.f, 1.f, 1.f, 0.5f)};  // cooling down

    // Spends one unit of power-up `index` (0 to 4) and has the robot create it, unless a cooldown runs, the
    // stored stock of that kind is empty, there is no live robot to use it or the level's run is over (the
    // end window is open). Any other index does nothing.
    void PowerUp(int index);
    // Whether a press of `index` would be taken now.
    bool CanUse(int index) const;

    // On the first frame: reads the stock, hides the empty buttons and labels the others.
    void Start() override;
    // Every frame: counts the cooldown down and empties the dials; once it is over, the ready look.
    void Update() override;

private:
    void Tint(engine::Color color);
    void ShowCount(int index, int count);
    void HideButton(int index);
};

}  // namespace skyrail
