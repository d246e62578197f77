/*
 * Recolours a robot through two lists of materials, one for each colour of the set. Collect fills
 * the lists by comparing main colours, and ChangeColor then paints whatever they hold. Since
 * painting replaces the very colours Collect looks for, materials have to be gathered while they
 * still wear the colours passed in.
 */
#include "game/menu/PlayerColor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

using engine::Color;

namespace {

// How brightly a shell lights itself: a pale shell under a dim night would read grey.
Color SelfLight(Color c) {
    // White gives 0.18, 0.18 and 0.2, a faint glow with a slight blue tint.
    return {c.r * 0.18f, c.g * 0.18f, c.b * 0.2f, 1.f};
}

void AddOnce(std::vector<engine::MaterialPtr>& list, const engine::MaterialPtr& m) {
    // Renderers can share a material, which is listed once however many of them use it.
    if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
}

}  // namespace

void PlayerColor::Collect(engine::GameObject& root, Color first, Color second) {
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::MaterialPtr& m = renderer->GetMaterial();
        if (!m) continue;
        // Needs an exact match; a material of any other colour is left out and never repainted. If
        // both colours are equal, everything lands in entry 0.
        if (m->MainColor() == first)
            AddOnce(materials[0], m);
        else if (m->MainColor() == second)
            AddOnce(materials[1], m);
    }
    colors_ = {first, second};
}

void PlayerColor::ChangeColor(const std::array<Color, 2>& colors) {
    colors_ = colors;
    for (const auto& m : materials[0]) {
        if (!m) continue;
        m->SetMainColor(colors[0]);
        if (m->HasColor("_EmissionColor")) m->SetColor("_EmissionColor", SelfLight(colors[0]));
        // The rim takes the second colour but keeps its own alpha.
        if (m->HasColor("_RimColor"))
            m->SetColor("_RimColor", colors[1].WithAlpha(m->GetColor("_RimColor").a));
    }
    for (const auto& m : materials[1]) {
        if (!m) continue;
        m->SetMainColor(colors[1]);
        if (m->HasColor("_EmissionColor")) m->SetColor("_EmissionColor", colors[1]);
    }
}

const PlayerColor::ColorSet* PlayerColor::Find(const std::string& name) const {
    for (const ColorSet& set : palette) {
        if (set.name == name) return &set;
    }
    return nullptr;
}

void PlayerColor::Start() {
    if (palette.empty()) return;
    if (const ColorSet* set = Find(SettingsManager::SelectedColor())) ChangeColor({set->first, set->second});
}

}  // namespace skyrail
