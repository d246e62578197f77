#pragma once
// The full-screen black image over the UI that every scene change fades through. A fade out goes to black
// and, once the image is opaque enough, raises onDoneFadeOUT with the tag that says what the fade was for
// (the listener then loads the next scene); a fade in goes back from black and ends with onDoneFadeIN. The
// operations are static, so any screen can start a fade without a reference.
//
// The fade advances in steps of 0.01 × speed of opacity: the first step comes half a second after the fade was
// created, then one step per frame. It ends at once when it passes 0.9 (out) or 0.1 (in): a fade out at speed 8
// takes 12 steps, at speed 2 46 steps and at speed 1 91 steps.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

namespace skyrail {

class FadeTransition : public engine::Component {
public:
    // A fade of this speed jumps straight to its end, raising no event.
    static constexpr float kInstant = 999.f;
    // The first step comes this long after the fade is created, then one per frame.
    static constexpr float kFirstStepDelay = 0.5f;
    static constexpr float kStepInterval = 0.001f;

    // The fade of the current scene: set on creation.
    static inline engine::Ref<FadeTransition> instance;
    // Raised with the fade's tag when a fade out or a fade in completes.
    static inline engine::Event<const std::string&> onDoneFadeOUT;
    static inline engine::Event<const std::string&> onDoneFadeIN;

    // The image's colour: black, with the current opacity in alpha.
    static inline engine::Color color{0.f, 0.f, 0.f, 0.f};
    // The opacity the fade is heading for: 1 (out) or 0 (in).
    static inline float alphaTarget = 0.f;
    // Opacity change per step, in hundredths.
    static inline float _speed = 2.f;
    // A fade was just started; the image shows its start opacity this frame.
    static inline bool start = false;

    engine::Ref<engine::Image> blankImage;  // the full-screen image that is faded
    std::string _tag;                       // tag of the fade in progress

    // Starts a fade to black; the image catches touches so the UI beneath no longer reacts.
    static void FadeOUT(float speed, const std::string& tag);
    // Starts a fade from black; the image lets touches through.
    static void FadeIN(float speed, const std::string& tag);

    // When it is created: the game runs at normal speed, the image is clear, and the fade steps are
    // scheduled.
    void Awake() override;
    // Every frame: a fade that was just started shows its start opacity.
    void Update() override;

private:
    static float CheckedSpeed(float speed);
    void FadeStep();
    void ShowColor();
};

}  // namespace skyrail
