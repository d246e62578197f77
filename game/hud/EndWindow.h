#pragma once
// The end-of-level window, opened by the HUD's end layout. When it is shown it stops the music, ends the
// run, and titles itself for a completed or a failed level, naming the level ("City 1 · Level 4"). Then it
// counts the score up (on real time, so it also counts over the frozen end of a death). After a completed
// level it keeps the score as that level's best when it beats the stored one; after a failed level it shows
// the score reached and what failed the level, and writes no best score. The first clear of a level earns
// power-ups (PowerUpRewards), and the window says which.
//
// The level is the one selected when the window opened: pressing NEXT selects the next level while the
// count may still run during the fade, and a best score belongs to the level that was played.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace skyrail {

class EndWindow : public engine::Component {
public:
    static constexpr const char* kTitleComplete = "Level Complete";
    static constexpr const char* kTitleFailed = "Level Failed";
    static constexpr const char* kCaptionComplete = "Score";
    static constexpr const char* kCaptionFailed = "Restart to try again!";
    // Points per second of the count-up.
    static constexpr float kCountSpeed = 400000.f;

    engine::Ref<engine::Text> textTitle;            // window title
    engine::Ref<engine::Text> textScore;            // the counted score
    engine::Ref<engine::Text> textCenterTitle;      // caption above the score
    engine::Ref<engine::Text> textLevel;            // the level's name, under the title
    engine::Ref<engine::Text> textReason;           // what failed the level; empty after a completed one
    engine::Ref<engine::Text> textReward;           // the power-ups a first clear earned; hidden otherwise
    engine::Ref<engine::GameObject> bestScoreObj;   // the new-best mark, hidden until a best is beaten
    engine::Ref<engine::GameObject> objWatchVideo;  // watch-video element; nothing here drives it
    engine::Ref<engine::GameObject> nextObj;        // the next-level button
    float currentScore = 0.f;                       // the counted value

    // The level the window is about, and whether it was completed, as of the moment it opened.
    int Level() const { return level_; }
    bool Completed() const { return completed_; }

    // Each time the window is shown: stops the music, ends the run and titles the window.
    void OnEnable() override;
    // Every frame while shown: counts the score up; after a completed level it keeps the best.
    void Update() override;

private:
    int level_ = 0;
    bool completed_ = false;
};

}  // namespace skyrail
