/*
 * Assembles the HUD's animation states and the transitions between them. Short clips such as
 * PauseIn move things and pass on by themselves at their end; looping states such as Paused hold
 * the result. Since a trigger can cut a short clip off midway, the holding states key final values
 * again instead of relying on the clip before them. Objects are addressed by the hud_path names,
 * which must match the built hierarchy.
 */
#include "content/hud/HudAnimations.h"

#include <string>
#include <vector>

#include "engine/anim/AnimatorBuilder.h"

namespace content {

using engine::AnimatorBuilder;
using engine::Interpolation;
using engine::Vec3;
namespace P = hud_path;

namespace {

Vec3 Uniform(float s) {
    return {s, s, 1.f};
}

// A window popping up: from a little small to a little past its size and back.
void PopIn(AnimatorBuilder& b, const char* path, float seconds) {
    // With 0.25 seconds the window passes its size (1.03) at 0.175 and settles at 1.
    b.Active(path, {{0.f, true}})
        .Scale(path, {{0.f, Uniform(0.82f)}, {seconds * 0.7f, Uniform(1.03f)}, {seconds, Uniform(1.f)}},
               Interpolation::Smooth);
}

// The window is switched off only at the last key, so the shrinking is seen. It stays at scale
// 0.85, and PopIn or Shown sets the scale anew.
void PopOut(AnimatorBuilder& b, const char* path, float seconds) {
    b.Scale(path, {{0.f, Uniform(1.f)}, {seconds, Uniform(0.85f)}}, Interpolation::Smooth)
        .Active(path, {{seconds, false}});
}

void Shown(AnimatorBuilder& b, const char* path, bool shown) {
    b.Active(path, {{0.f, shown}});
    // Undoes a scale left over from an interrupted pop; a hidden object's scale does not matter.
    if (shown) b.Scale(path, {{0.f, Uniform(1.f)}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> HudController() {
    constexpr float kIn = 0.6f;
    constexpr float kPop = 0.25f;
    constexpr float kClose = 0.18f;
    AnimatorBuilder b;

    // During the intro: nothing but the city.
    b.State("Hidden").Loop(1.f);
    Shown(b, P::kTop, false);
    // The button is a child of Top, which is off here, so it does not show yet.
    Shown(b, P::kPauseButton, true);
    Shown(b, P::kControls, false);
    Shown(b, P::kPauseWindow, false);
    Shown(b, P::kQuitQuestion, false);
    Shown(b, P::kEndWindow, false);

    b.State("HudIn").Length(kIn);
    b.Active(P::kTop, {{0.f, true}})
        .Scale(P::kTop, {{0.f, Uniform(1.12f)}, {kIn, Uniform(1.f)}}, Interpolation::Smooth)
        .UiAlpha(P::kHealthBar, {{0.f, 0.f}, {kIn * 0.7f, 1.f}})
        .UiAlpha(P::kPauseButton, {{0.f, 0.f}, {kIn * 0.7f, 1.f}})
        .Active(P::kControls, {{0.f, true}});

    // A pause can interrupt HudIn and lead back here through PauseOut, so full scale and opacity
    // are keyed again.
    b.State("Hud").Loop(1.f);
    Shown(b, P::kTop, true);
    Shown(b, P::kControls, true);
    b.UiAlpha(P::kHealthBar, {{0.f, 1.f}}).UiAlpha(P::kPauseButton, {{0.f, 1.f}});
    Shown(b, P::kPauseWindow, false);
    Shown(b, P::kQuitQuestion, false);

    b.State("PauseIn").Length(kPop);
    PopIn(b, P::kPauseWindow, kPop);
    // The controls stay, blurred under the window: a finger already on them is let go of as usual.
    b.UiAlpha(P::kBlur, {{0.f, 0.f}, {kPop, 1.f}});

    b.State("Paused").Loop(1.f);
    Shown(b, P::kPauseWindow, true);
    Shown(b, P::kQuitQuestion, false);
    b.UiAlpha(P::kBlur, {{0.f, 1.f}});

    b.State("PauseOut").Length(kClose);
    PopOut(b, P::kPauseWindow, kClose);

    b.State("AskIn").Length(kPop);
    PopIn(b, P::kQuitQuestion, kPop);
    // The pause window vanishes at once, without a closing move, as the question pops up in its
    // place.
    b.Active(P::kPauseWindow, {{0.f, false}});

    b.State("Asking").Loop(1.f);
    Shown(b, P::kQuitQuestion, true);
    Shown(b, P::kPauseWindow, false);

    b.State("AskOut").Length(kClose);
    PopOut(b, P::kQuitQuestion, kClose);
    // The pause window returns when the question has finished shrinking. Its scale is set to 1
    // from the start, because AskIn may have cut its own pop short.
    b.Active(P::kPauseWindow, {{kClose, true}}).Scale(P::kPauseWindow, {{0.f, Uniform(1.f)}});

    // A level may end on the very frame the HUD comes in: the top bar shows then too.
    b.State("EndIn").Length(0.5f);
    Shown(b, P::kTop, true);
    b.UiAlpha(P::kHealthBar, {{0.f, 1.f}});
    // Any state can lead here, so this clip also puts away a pause window or quit question that is
    // still open.
    b.Active(P::kEndWindow, {{0.f, true}})
        .Scale(P::kEndWindow, {{0.f, Uniform(0.6f)}, {0.35f, Uniform(1.05f)}, {0.5f, Uniform(1.f)}},
               Interpolation::Smooth)
        .Active(P::kControls, {{0.f, false}})
        .Active(P::kPowerUps, {{0.f, false}})
        .Active(P::kPowerUpTimer, {{0.f, false}})
        .Active(P::kPauseButton, {{0.f, false}})
        .Active(P::kPauseWindow, {{0.f, false}})
        .Active(P::kQuitQuestion, {{0.f, false}});

    b.State("End").Tag("End").Loop(1.f);
    Shown(b, P::kEndWindow, true);
    Shown(b, P::kControls, false);
    Shown(b, P::kPowerUps, false);
    Shown(b, P::kPowerUpTimer, false);

    // HudIn is the one named way out of Hidden, so a PauseIn trigger opens nothing during the
    // intro.
    b.Transition("Hidden", "HudIn").OnTrigger("HudIn");
    b.Transition("HudIn", "Hud").AtEnd();
    // PauseOut is included so that a window just closing can be opened again without waiting for
    // its end.
    for (const char* from : {"HudIn", "Hud", "PauseOut"})
        b.Transition(from, "PauseIn").OnTrigger("PauseIn");
    b.Transition("PauseIn", "Paused").AtEnd();
    for (const char* from : {"PauseIn", "Paused"})
        b.Transition(from, "PauseOut").OnTrigger("PauseOut");
    b.Transition("PauseOut", "Hud").AtEnd();
    // The question opens from the pause window, even mid-pop, or again while it is closing; never
    // straight from Hud.
    for (const char* from : {"PauseIn", "Paused", "AskOut"})
        b.Transition(from, "AskIn").OnTrigger("AskIn");
    b.Transition("AskIn", "Asking").AtEnd();
    for (const char* from : {"AskIn", "Asking"})
        b.Transition(from, "AskOut").OnTrigger("AskOut");
    // Returns to Paused, not Hud: leaving the question still leaves the game paused.
    b.Transition("AskOut", "Paused").AtEnd();
    // Needs no source state, so the level's end overrides whatever window is open.
    b.AnyState("EndIn").OnTrigger("EndIn");
    b.Transition("EndIn", "End").AtEnd();
    return b.Build();
}

}  // namespace content
