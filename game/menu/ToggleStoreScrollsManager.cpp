/*
 * Switches pages by tab position; a tab without a page is skipped, and pages beyond the last tab
 * are left as they are.
 */
#include "game/menu/ToggleStoreScrollsManager.h"

#include "engine/core/GameObject.h"

namespace skyrail {

void ToggleStoreScrollsManager::UpdateLayout(int indexOn) {
    for (size_t i = 0; i < listToggle.size(); ++i) {
        if (i < listScrolls.size() && listScrolls[i])
            listScrolls[i]->SetActive(static_cast<int>(i) == indexOn);
    }
}

}  // namespace skyrail
