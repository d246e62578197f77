#pragma once
// The score an enemy gave, shown for a moment where it died: a small "+100" that pops up, rises a little and
// fades. The popups sit on an overlay canvas and follow their place in the world through the main camera. A
// fixed set of popups is reused; when all are showing, the oldest makes way.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {
class RectTransform;
class Text;
}

namespace skyrail {

class ScorePopups : public engine::Component {
public:
    // Raised by an enemy shot down: where it died and the score it gave.
    static inline engine::Event<engine::Vec3, int> OnScored;

    static constexpr float kLength = 0.9f;   // seconds a popup shows
    static constexpr float kRise = 36.f;     // canvas units it rises over that time
    static constexpr float kFontSize = 26.f;

    // The reused popups: each a place, bottom-left anchored in the canvas, that moves, and the label on it.
    std::vector<engine::Ref<engine::RectTransform>> slots;
    std::vector<engine::Ref<engine::Text>> labels;
    engine::Color color{1.f, 0.93f, 0.55f, 1.f};
    float length = kLength;

    // "+100".
    static std::string Caption(int score);
    // Shows `score` at `where`.
    void Show(engine::Vec3 where, int score);
    // The popups showing now.
    int Showing() const;

    // When it is created: listens for scores.
    void Awake() override;
    // Every frame: places, lifts and fades the popups.
    void Update() override;

private:
    struct Popup {
        engine::Vec3 where;
        float age = -1.f;  // seconds since it appeared; negative: free
    };
    void Place(size_t i);
    std::vector<Popup> popups_;
    engine::Subscription scored_;
};

}  // namespace skyrail
