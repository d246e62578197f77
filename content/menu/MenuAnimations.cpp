/*
 * Builds the state machine that shows and hides the menu's windows. Each window has a short state,
 * its name with In added, that a trigger reaches from any state, and a looping state of the plain
 * name that follows when the first ends. Each state sets the active flag of all six windows and
 * the backdrop, so the result doesn't depend on the state before.
 */
#include "content/menu/MenuAnimations.h"

#include <string>
#include <vector>

#include "engine/anim/AnimatorBuilder.h"

namespace content {

using engine::AnimatorBuilder;
using engine::Interpolation;
using engine::Vec3;
namespace P = menu_path;

namespace {

constexpr float kPop = 0.25f;

// Z stays 1, as the windows are flat.
Vec3 Uniform(float s) {
    return {s, s, 1.f};
}

const char* const kWindows[] = {P::kHome, P::kOptions, P::kStore, P::kPlay, P::kRate, P::kInfo};

// The state's windows: those named are shown, every other one hidden.
void Showing(AnimatorBuilder& b, std::vector<const char*> shown) {
    for (const char* w : kWindows) {
        bool on = false;
        for (const char* s : shown)
            on = on || std::string(s) == w;
        b.Active(w, {{0.f, on}});
    }
    // Windows stand over the blurred city; home, the store and the play window do not: the robot and the
    // boss they show are seen sharp beside them.
    const bool sharp = shown.size() == 1 && std::string(shown[0]) != P::kOptions;
    b.Active(P::kBackdrop, {{0.f, !sharp}});
}

void PopIn(AnimatorBuilder& b, const char* path) {
    // The window grows from 0.86 to 1.03 at 0.175 seconds and settles at 1 at 0.25.
    b.Scale(path, {{0.f, Uniform(0.86f)}, {kPop * 0.7f, Uniform(1.03f)}, {kPop, Uniform(1.f)}},
            Interpolation::Smooth);
}

void Window(AnimatorBuilder& b, const char* name, std::vector<const char*> shown, const char* pops) {
    b.State(std::string(name) + "In").Length(kPop);
    Showing(b, shown);
    PopIn(b, pops);
    b.State(name).Loop(1.f);
    Showing(b, shown);
    b.Scale(pops, {{0.f, Uniform(1.f)}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MenuController() {
    AnimatorBuilder b;
    b.State("Home").Loop(1.f).Default();
    Showing(b, {P::kHome});
    b.Scale(P::kHome, {{0.f, Uniform(1.f)}});

    b.State("HomeIn").Length(kPop);
    Showing(b, {P::kHome});
    b.Scale(P::kHome, {{0.f, Uniform(0.96f)}, {kPop, Uniform(1.f)}}, Interpolation::Smooth);

    Window(b, "Options", {P::kOptions}, P::kOptions);
    Window(b, "Store", {P::kStore}, P::kStore);
    Window(b, "Play", {P::kPlay}, P::kPlay);
    Window(b, "Rate", {P::kHome, P::kRate}, P::kRate);
    Window(b, "Info", {P::kHome, P::kInfo}, P::kInfo);

    const struct {
        const char* trigger;
        const char* state;
    } entries[] = {{"MenuHomeIn", "HomeIn"}, {"MenuOptionsIn", "OptionsIn"}, {"MenuStoreIn", "StoreIn"},
                   {"MenuPlayIn", "PlayIn"}, {"MenuRateIn", "RateIn"},       {"MenuInfoIn", "InfoIn"}};
    // A trigger that comes during its own In state starts the pop again from the beginning.
    for (const auto& e : entries)
        b.AnyState(e.state).OnTrigger(e.trigger).CanTransitionToSelf();
    b.Transition("HomeIn", "Home").AtEnd();
    for (const char* w : {"Options", "Store", "Play", "Rate", "Info"})
        b.Transition(std::string(w) + "In", w).AtEnd();
    return b.Build();
}

}  // namespace content
