// The cost of one frame's Update dispatch over 10,000 components, beside a bare loop of virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {

constexpr int kComponents = 10000;

class Spinner : public engine::Component {
public:
    void Update() override { angle_ += 1.f; }
    float angle_ = 0.f;
};

void BM_UpdateDispatch(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kComponents; ++i) world.CreateObject("spinner").AddComponent<Spinner>();
    world.Step(1.f / 30.f);  // everyone starts
    for (auto _ : state) {
        world.Step(1.f / 30.f);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

struct Base {
    virtual ~Base() = default;
    virtual void Tick() = 0;
};
// As large as a component, so the floor walks the same amount of memory as the dispatch does.
struct Leaf : Base {
    void Tick() override { value += 1.f; }
    float value = 0.f;
    char padding[sizeof(Spinner) - sizeof(Base) - sizeof(float)] = {};
};

void BM_VirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> owned;
    std::vector<Base*> items;
    for (int i = 0; i < kComponents; ++i) {
        owned.push_back(std::make_unique<Leaf>());
        items.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (Base* b : items) b->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_VirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
