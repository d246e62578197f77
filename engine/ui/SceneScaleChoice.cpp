/*
 * Both a pick and enabling end in Refresh, which reloads SceneResolution from the world's store
 * before setting the marks.
 */
#include "engine/ui/SceneScaleChoice.h"

#include "engine/core/World.h"
#include "engine/render/SceneResolution.h"

namespace engine {

void SceneScaleChoice::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(kScales.size())) return;
    world().Get<SceneResolution>().SetFixed(kScales[static_cast<size_t>(index)], &world().Store());
    Refresh();
}

void SceneScaleChoice::Refresh() {
    SceneResolution& resolution = world().Get<SceneResolution>();
    resolution.Load(world().Store());
    for (size_t i = 0; i < kScales.size(); ++i) {
        // A fixed scale that equals none of kScales hides every mark; empty mark slots are
        // skipped.
        if (marks[i]) marks[i]->SetActive(kScales[i] == resolution.Fixed());
    }
}

void SceneScaleChoice::OnEnable() {
    Refresh();
}

}  // namespace engine
