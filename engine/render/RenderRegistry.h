#pragma once
// The things the renderer draws, kept up to date by the components themselves: a camera, light, mesh
// renderer, line strip or particle emitter is listed while it is active and enabled, in the order the
// components were created. The frame plan walks these lists instead of every component of the world.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Camera;
class Light;
class LineStrip;
class MeshRenderer;
class ParticleSource;

class RenderRegistry : public Subsystem {
public:
    // A list ordered by a creation number that each member carries (its RegistryOrder()).
    template <class T>
    class List {
    public:
        void Add(T* item) {
            auto it = std::lower_bound(items_.begin(), items_.end(), item, [](const T* a, const T* b) {
                return a->RegistryOrder() < b->RegistryOrder();
            });
            if (it != items_.end() && *it == item) return;
            items_.insert(it, item);
        }
        void Remove(T* item) { std::erase(items_, item); }
        const std::vector<T*>& Items() const { return items_; }

    private:
        std::vector<T*> items_;
    };

    List<Camera> cameras;
    List<Light> lights;
    List<MeshRenderer> meshRenderers;
    List<LineStrip> lineStrips;
    List<ParticleSource> particleEmitters;  // the particle emitters

    // A fresh creation number for a component that wants to be listed.
    uint64_t NextOrder() { return ++order_; }

private:
    uint64_t order_ = 0;
};

}  // namespace engine
