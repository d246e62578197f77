#pragma once
// The first level's hints for a new player: three short lines, one at a time, once level 0 runs:
//   MOVE          how to ride the rail under the chosen scheme (the keys, the arrow buttons, the stick, the tilt);
//   AIM_AND_FIRE  how to aim and fire (the mouse, or the aim stick);
//   CITY          "An asteroid that reaches the city costs health".
// Each stays until the player has done it (ridden a moment, fired a few shots) once it has been read, or
// until its time is up. The stored `hintsShown` flag remembers that they were shown: they come once, at the
// first start of level 0, unless the flag is lowered again (Replay, from the how-to page).
//
// A hint never covers the robot or a threat: it takes the first of its places that is clear of them on the
// screen, and while none is, it fades out (its clock waits for it). It waits for the level's banner to go,
// and hides while the game is paused or over. The log says when each hint shows and when it goes ("Hint 1
// of 3 shows: ...", "Hint 1 of 3 is done." or "... has had its time.").
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "game/core/Controller.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace skyrail {

class HintsManager : public engine::Component {
public:
    enum class Hint { MOVE = 0, AIM_AND_FIRE = 1, CITY = 2 };
    static constexpr int kHintCount = 3;
    // The level whose first start shows the hints.
    static constexpr int kHintLevel = 0;

    // Seconds of game time: from the level running to the first hint, the least a hint shows (so it can be
    // read even when already done), the most it shows, and the pause between two hints.
    static constexpr float kStartDelay = 1.f;
    static constexpr float kLeastShown = 1.6f;
    static constexpr float kMostShown = 6.f;
    static constexpr float kGap = 0.6f;
    // Real seconds for a hint to fade in or out.
    static constexpr float kFade = 0.2f;
    // What counts as done: riding for this many seconds, firing this many shots.
    static constexpr float kRideSeconds = 0.5f;
    static constexpr int kShotsToFire = 3;
    // How far (canvas units) a hint keeps from the robot's and a threat's place on the screen.
    static constexpr float kRobotClearance = 150.f;
    static constexpr float kThreatClearance = 80.f;

    static constexpr const char* kCityText = "An asteroid that reaches the city costs health";

    // The scene's hints: set on creation, empty once destroyed.
    static inline engine::Ref<HintsManager> instance;

    engine::Ref<engine::RectTransform> panel;  // the hint's panel, placed by its centre from the lower left
    engine::Ref<engine::Text> label;           // the hint's text
    engine::Ref<engine::Image> backing;        // the panel's face; fades with the text
    engine::Ref<engine::Image> frame;          // the panel's edge; fades with the text
    float backingAlpha = 0.78f;                // their opacities when the hint is fully shown
    float frameAlpha = 0.6f;
    // Where the hint may stand: its centre as fractions of the screen (x from the left, y from the bottom),
    // the one preferred first.
    std::vector<engine::Vec2> places{{0.5f, 0.60f},  {0.5f, 0.72f},  {0.3f, 0.66f},
                                     {0.7f, 0.66f},  {0.5f, 0.48f},  {0.5f, 0.36f}};
    // The panel's width is its text's with this much room at each side.
    float padding = 28.f;

    // Plays the hints again: lowers the stored flag, so the next start of level 0 shows them, and when a
    // level is running now, shows them there from the first one.
    static void Replay();

    // The hint's text under a scheme.
    static std::string Text(Hint hint, Controller scheme);

    // The hint showing now (or fading), or -1.
    int Current() const { return current_; }
    // Whether the hints run in this level (started, or waiting to start).
    bool Running() const { return running_; }
    // How visible the hint is now, 0 to 1.
    float Alpha() const { return alpha_; }
    // Which of `places` the hint stands at, or -1 while none is clear.
    int Place() const { return place_; }
    // The hints shown so far in this level, in order.
    const std::vector<int>& ShownSoFar() const { return shown_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    void Show(int hint);
    void Finish();
    bool Done() const;
    bool Hidden() const;
    int ClearPlace() const;
    bool Clear(engine::Vec2 centre, engine::Vec2 size, const std::vector<engine::Vec2>& robot,
               const std::vector<engine::Vec2>& threats) const;
    void Apply();

    bool checked_ = false;   // whether the level's start has been looked at
    bool running_ = false;
    int current_ = -1;       // the hint on screen, -1 between hints
    int next_ = 0;           // the hint that comes next
    float wait_ = 0.f;       // game seconds before the next hint
    float age_ = 0.f;        // game seconds the current hint has been visible
    float ridden_ = 0.f;     // seconds of riding while the move hint shows
    int shotsAtShow_ = 0;    // shots fired when the aim hint appeared
    float alpha_ = 0.f;
    int place_ = -1;
    std::vector<int> shown_;
};

}  // namespace skyrail
