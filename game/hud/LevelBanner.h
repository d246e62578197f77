#pragma once
// The short banner that opens a level: the level's name ("City 1 · Level 4") fades in over the city, stays a
// moment and fades out, on real time. While the intro can be skipped, a line under it says how.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace skyrail {

class IntroSkip;

class LevelBanner : public engine::Component {
public:
    static constexpr const char* kSkipHint = "Click or press any key to skip the intro";
    // Seconds: waiting for the screen to fade in from black, fading in, fully shown, fading out.
    static constexpr float kDelay = 1.f;
    static constexpr float kFadeIn = 0.4f;
    static constexpr float kHold = 2.4f;
    static constexpr float kFadeOut = 0.7f;

    engine::Ref<engine::Text> title;     // the level's name
    engine::Ref<engine::Text> hint;      // how to skip the intro
    engine::Ref<engine::Image> backing;  // a dark band behind the text, for contrast over the city
    engine::Ref<IntroSkip> skip;         // whether the intro may be skipped

    // The banner's opacity this many seconds after the level opened.
    static float AlphaAt(float seconds);

    // On the first frame: names the selected level.
    void Start() override;
    // Every frame: fades in, holds and fades out, then hides itself.
    void Update() override;

private:
    void Apply(float alpha);

    float time_ = 0.f;
    float titleAlpha_ = 1.f;
    float hintAlpha_ = 1.f;
    float backingAlpha_ = 1.f;
};

}  // namespace skyrail
