#pragma once
// The play window of the menu: a city picked with a previous and a next button, and one of its levels from a
// scrolling list of level toggles. Shown, it waits a moment, then builds its state from the store: the city
// panel shown, which levels are unlocked (coloured, pressable) or locked (dimmed, with a padlock), whether
// the city itself is still locked (a padlock instead of the play button), the boss preview of the city, and
// it scrolls the list so that the highest unlocked level of the city sits in the middle and turns it on,
// which selects it.
//
// Levels are numbered from 0 across both cities: city 0 lists levels 0 to 29, city 1 the levels from 30 on.
// City 1 opens once level 29 has been completed (unlocked level 30). PLAY always plays a level of the city
// shown, and the selected level is always an unlocked one.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "game/core/Campaign.h"
#include "game/core/Tags.h"
#include "game/menu/ToggleClass.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace skyrail {

class PlayManager : public engine::Component {
public:
    static constexpr float kShowDelay = 0.4f;
    static constexpr int kLevelsPerFirstCity = Campaign::kLevelsPerCity[0];
    static constexpr const char* kBossLightTag = Tags::kBossVisualizationLight;

    engine::Ref<engine::ScrollRect> scrollRect;                  // the level list view
    std::vector<engine::Ref<engine::GameObject>> scrollViewObj;  // the list content of city 0 and city 1
    std::vector<ListToggleClass> listToggle;                     // the level toggles of city 0 and city 1
    engine::Color enableColorText = engine::Color::White();      // label colour of an unlocked level
    std::vector<engine::Color> enableColorToggle;                // background of an unlocked level, per city
    engine::Ref<engine::GameObject> cityPadlock;                 // shown over a locked city
    engine::Ref<engine::GameObject> playObj;                     // the play button
    std::vector<engine::Ref<engine::Button>> listBtnCity;        // 0 previous city, 1 next city
    std::vector<engine::TemplateRef> listBossesVisualization;    // per city: its boss preview (may be null)
    engine::Ref<engine::GameObject> bossVisualizationPoint;  // where the previews stand (else their own pose)
    engine::Ref<engine::Text> textCityName;                  // the name of the city shown
    std::vector<std::string> cityNames;                      // per city

    // Steps the city shown by `dir` (−1 previous, +1 next, 0 the stored one), within 0 and 1, stores it and
    // refreshes the window.
    void btnCity(int dir);
    // Rebuilds the window's state from the store for the city shown.
    void UpdateElements();

    int CitySelected() const { return citySelected; }
    int UnlockedLevelsShown() const { return unlockedLevels; }
    // Whether the city shown is open (and PLAY shown).
    bool CityOpen() const;
    engine::GameObject* InstancedBossVisualization() const { return instancedBossVisualization.Get(); }
    engine::GameObject* BossVisualizationObj() const { return bossVisualizationObj.Get(); }
    // True once the state has been built since the window was last shown.
    bool Ready() const { return ready_; }

    // Moves the selection to the next (+1) or previous (−1) unlocked level of the city shown, and scrolls to
    // it (the arrow keys of the level list).
    void StepSelection(int dir);

    // When it is created: finds the preview light and puts it out.
    void Awake() override;
    // Each time the window is shown: finds the preview light if it is not known yet, and builds the state a
    // moment later.
    void OnEnable() override;
    // Each time the window is hidden: the preview and its light go.
    void OnDisable() override;

private:
    engine::Routine Show();
    void DestroyPreview();
    void TurnOn(ToggleClass& target);

    engine::Color disableColorText;
    std::array<engine::Color, 2> disableColorToggle{};
    int unlockedLevels = 0;
    engine::Ref<engine::GameObject> bossVisualizationObj;
    int citySelected = 0;
    engine::Ref<engine::GameObject> instancedBossVisualization;
    bool ready_ = false;
};

}  // namespace skyrail
