#pragma once
// The title screen of the menu scene: it fades in when the menu opens, and its play button (or Enter or
// Space) fades the screen out with the tag "challenge"; once the fade is done it asks the scene loader for a
// CHALLENGE run of the stored level. The label under the button names that level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace content {

class TitleMenu : public engine::Component {
public:
    static constexpr float kFadeInSpeed = 2.f;
    static constexpr float kFadeOutSpeed = 8.f;
    static constexpr const char* kPlayTag = "challenge";

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> levelLabel;

    // Starts the run: the screen fades out (once; later presses do nothing).
    void Play();
    // True once play was pressed.
    bool Leaving() const { return leaving_; }

    // When it is created: listens for the end of the fade out.
    void Awake() override;
    // On the first frame: fades the menu in, names the level and listens to the play button.
    void Start() override;
    // Every frame: Enter or Space presses play.
    void Update() override;
    // When it is destroyed: stops listening.
    void OnDestroy() override;

private:
    void OnDoneFadeOUT(const std::string& tag);

    bool leaving_ = false;
    engine::Subscription fadeOutDone_;
    engine::Subscription clicked_;
};

}  // namespace content
