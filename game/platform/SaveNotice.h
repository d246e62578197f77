#pragma once
// Tells the player, once per run, that progress is not being saved and why: a line of text at the top of the
// screen over every scene, for a few seconds or until saving works again. The store's own warning goes to
// the log at the same time. LUtils creates the one save notice and keeps it across scene changes.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace skyrail {

class SaveNotice : public engine::Component {
public:
    // How long the notice stays up, in real seconds (a paused game still shows it).
    static constexpr float kShowSeconds = 8.f;

    // The words the player reads for a problem the store reported.
    static std::string Message(std::string_view problem);

    // The notice's canvas while it is on screen.
    engine::Ref<engine::Canvas> canvas;
    // Its text while it is on screen.
    engine::Ref<engine::Text> text;
    // True once the notice has been shown in this run.
    bool shown = false;
    // Real seconds before the notice goes.
    float remaining = 0.f;

    // Each frame: shows the notice the first time the store reports a problem, and takes it down after
    // kShowSeconds or as soon as saving works again.
    void Update() override;

private:
    void Show(const std::string& problem);
    void Hide();
};

}  // namespace skyrail
