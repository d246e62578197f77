#pragma once
// Moves the game between its scenes. A screen that wants another scene calls LoadScene with a game type; that
// records the type and switches to the small scene "Loading". The loading scene's own LoadingManager works
// out the target (the menu, or the city scene of the selected level), asks the rewarded-video hook to play
// and, when the hook reports the video finished, loads the target in the background and switches to it when
// it is ready.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneLoad;
class World;
}  // namespace engine

namespace skyrail {

class LoadingManager : public engine::Component {
public:
    enum class GameType { CHALLENGE = 0, SURVIVOR = 1, EVENT = 2, MENU = 3 };

    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kMenuScene = "Menu";

    // The type asked for by the last LoadScene; it survives scene changes and starts as MENU.
    static inline GameType gameType = GameType::MENU;

    // Records the type and replaces the current scene with the loading scene (at the end of the frame).
    static void LoadScene(engine::World& world, GameType type);
    // The city scene of a level: "City_00" up to level 29, "City_01" from 30 to 100, else empty.
    static std::string GetCityName(int selectedLevel);

    // On the loading scene's first frame: picks the target and asks the hook for the rewarded video (or, with
    // no hook, loads at once).
    void Start() override;
    // When the loading scene is replaced: stops listening to the hook.
    void OnDestroy() override;

    // The rewarded video is over: starts loading the target (once).
    void LoadNext();

    // The scene being loaded; empty before the first frame.
    const std::string& TargetScene() const { return loadScene; }

private:
    engine::Routine Load();

    std::shared_ptr<engine::SceneLoad> asyncOperation;
    std::string loadScene;
    int selectedLevel = 1;
    bool loading_ = false;
    engine::Subscription rewardedFinished_;
};

}  // namespace skyrail
