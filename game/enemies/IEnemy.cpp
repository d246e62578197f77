/*
 * Resolves a touched object to its enemy by checking only the object and its topmost ancestor,
 * skipping parents between.
 */
#include "game/enemies/IEnemy.h"

#include "engine/core/GameObject.h"

namespace skyrail {

IEnemy* FindEnemy(engine::GameObject& touched) {
    if (auto* e = touched.GetComponent<IEnemy>()) return e;
    engine::GameObject& root = touched.transform().Root().gameObject();
    if (&root != &touched) return root.GetComponent<IEnemy>();
    return nullptr;
}

}  // namespace skyrail
