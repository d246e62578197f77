#pragma once
// The end-of-level window, opened by the HUD's end layout. When it is shown it stops the music, ends the
// run, and titles itself for a completed or a failed level; then, after a completed level, it counts the
// score up and keeps it as the level's best score when it beats the stored one. After a failed level the
// score stays empty and no best score is written.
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
    engine::Ref<engine::GameObject> bestScoreObj;   // the new-best mark, hidden until a best is beaten
    engine::Ref<engine::GameObject> objWatchVideo;  // watch-video element; nothing here drives it
    engine::Ref<engine::GameObject> nextObj;        // the next-level button
    float currentScore = 0.f;                       // the counted value

    // Each time the window is shown: stops the music, ends the run and titles the window.
    void OnEnable() override;
    // Every frame while shown, after a completed level: counts the score up and keeps the best.
    void Update() override;
};

}  // namespace skyrail
