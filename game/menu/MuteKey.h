#pragma once
// M mutes and unmutes every sound of the game (music and effects alike) without touching the stored volumes,
// and says so in a brief word on the screen ("Sound off", "Sound on"). The choice holds for the rest of the
// session, across scenes; each scene's copy applies it when it starts. While the keys page waits for a key,
// M is that page's (which refuses it).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace skyrail {

class MuteKey : public engine::Component {
public:
    static constexpr float kNoticeSeconds = 1.5f;
    static constexpr const char* kMutedWord = "Sound off";
    static constexpr const char* kUnmutedWord = "Sound on";

    engine::Ref<engine::Text> notice;  // the brief word (may be empty)

    static bool Muted() { return muted_; }
    // Mutes or unmutes now, with the word.
    void Toggle();

    // On the first frame: the session's choice reaches this scene's sound.
    void Start() override;
    // Every frame (also while time stands still): M toggles; the word fades after a moment.
    void Update() override;

private:
    friend class GameStatics;  // puts these back for a fresh start
    void Apply();

    static inline bool muted_ = false;
    float noticeLeft_ = 0.f;
};

}  // namespace skyrail
