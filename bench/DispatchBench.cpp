// The cost of one frame's Update dispatch over 10,000 components, beside a bare loop of virtual calls over the
// same amount of memory (BM_VirtualLoop, the floor to compare with) and the loop the compiler makes when it can
// see every target and inlines the calls away (BM_InlinedLoop, below any real dispatch).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {

constexpr int kComponents = 10000;
constexpr auto microsecond = benchmark::kMicrosecond;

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
BENCHMARK(BM_UpdateDispatch)->Unit(microsecond);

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
// A second kind of leaf. With only one kind in sight the compiler knows every target of Tick and turns the
// "virtual" loop into a plain loop of additions, with no call at all; with two it must call through the
// table, as the world's dispatch does.
struct OtherLeaf : Base {
    void Tick() override { value -= 1.f; }
    float value = 0.f;
    char padding[sizeof(Spinner) - sizeof(Base) - sizeof(float)] = {};
};

// The floor: one virtual call per item over the same memory, nothing else.
void BM_VirtualLoop(benchmark::State& state) {
    // One after another, as the world's pool lays its components out (the heap's own spacing would make the
    // floor depend on where each block happens to fall).
    std::vector<Leaf> leaves(kComponents);
    const std::unique_ptr<Base> other = std::make_unique<OtherLeaf>();  // made, so Tick has two targets
    benchmark::DoNotOptimize(other.get());
    std::vector<Base*> items;
    for (Leaf& leaf : leaves) items.push_back(&leaf);
    benchmark::DoNotOptimize(items.data());
    for (auto _ : state) {
        for (Base* b : items) b->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_VirtualLoop)->Unit(microsecond);

// What the compiler makes of a loop whose every target it sees: the calls inlined into additions. No
// dispatch through a table can come near it; it shows what calling through one costs at all.
struct SoleBase {
    virtual ~SoleBase() = default;
    virtual void Tick() = 0;
};
struct SoleLeaf : SoleBase {
    void Tick() override { value += 1.f; }
    float value = 0.f;
    char padding[sizeof(Spinner) - sizeof(SoleBase) - sizeof(float)] = {};
};

void BM_InlinedLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<SoleBase>> owned;
    std::vector<SoleBase*> items;
    for (int i = 0; i < kComponents; ++i) {
        owned.push_back(std::make_unique<SoleLeaf>());
        items.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (SoleBase* b : items) b->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_InlinedLoop)->Unit(microsecond);

}  // namespace

BENCHMARK_MAIN();
