// One trigger step of N spheres that all move every step, on a fixed random walk in a cube sized so that each
// sphere overlaps a few others: ours (PhysicsWorld's step: bounds, broad phase, exact test, pair cache and
// the stay reports), and, when Bullet is at hand, Bullet's btDbvtBroadphase with its pair cache (AABB update,
// overlapping pairs, an exact sphere test per cached pair). Before timing, each benchmark makes sure that
// both find the same overlapping pairs for the same positions (brute force stands in for Bullet without it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#ifdef SKYRAIL_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

using engine::Vec3;
using PairList = std::vector<std::pair<int, int>>;  // sphere indices, smaller first, sorted

constexpr float kRadius = 1.f;
constexpr float kNeighbours = 3.f;  // spheres each one overlaps, on average, away from the walls
constexpr float kSpeed = 0.1f;      // per step

// The same walk for every contender: a velocity that wanders, reflected at the walls of the cube.
class Walk {
public:
    explicit Walk(int count) : count_(count) {
        const float ballVolume = 4.f / 3.f * 3.14159265f * std::pow(2.f * kRadius, 3.f);
        side_ = std::cbrt(static_cast<float>(count) * ballVolume / kNeighbours);
        positions_.resize(static_cast<size_t>(count));
        velocities_.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            positions_[static_cast<size_t>(i)] = {Uniform() * side_, Uniform() * side_, Uniform() * side_};
            velocities_[static_cast<size_t>(i)] =
                Vec3{Uniform() - 0.5f, Uniform() - 0.5f, Uniform() - 0.5f} * kSpeed;
        }
    }
    void Advance() {
        for (size_t i = 0; i < positions_.size(); ++i) {
            Vec3& v = velocities_[i];
            v += Vec3{Uniform() - 0.5f, Uniform() - 0.5f, Uniform() - 0.5f} * (0.2f * kSpeed);
            v = Vec3::ClampMagnitude(v, kSpeed);
            Vec3& p = positions_[i];
            p += v;
            for (int k = 0; k < 3; ++k) {
                if (p[k] < 0.f) {
                    p[k] = -p[k];
                    v[k] = -v[k];
                } else if (p[k] > side_) {
                    p[k] = 2.f * side_ - p[k];
                    v[k] = -v[k];
                }
            }
        }
    }
    int Count() const { return count_; }
    const std::vector<Vec3>& Positions() const { return positions_; }
    // The exact test both contenders' answers are held to.
    bool Overlap(int a, int b) const {
        const float r = 2.f * kRadius;
        return (positions_[static_cast<size_t>(a)] - positions_[static_cast<size_t>(b)]).SqrLength() <= r * r;
    }

private:
    float Uniform() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
    }
    int count_;
    float side_ = 1.f;
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    std::vector<Vec3> positions_;
    std::vector<Vec3> velocities_;
};

class OurScene {
public:
    explicit OurScene(const Walk& walk) : physics_(world_.Get<engine::PhysicsWorld>()) {
        for (int i = 0; i < walk.Count(); ++i) {
            engine::GameObject& g = world_.CreateObject("sphere");
            g.transform().SetPosition(walk.Positions()[static_cast<size_t>(i)]);
            colliders_.push_back(&g.AddComponent<engine::SphereCollider>(kRadius));
            transforms_.push_back(&g.transform());
            index_[colliders_.back()] = i;
        }
    }
    void Place(const Walk& walk) {
        for (size_t i = 0; i < transforms_.size(); ++i)
            transforms_[i]->SetPosition(walk.Positions()[i]);
    }
    // The physics phase of a frame (what World::Step runs in phase 4).
    void Step() { physics_.OnPhysics(world_); }
    PairList Pairs() const {
        PairList out;
        for (auto [a, b] : physics_.OverlappingPairs()) {
            int i = index_.at(a), j = index_.at(b);
            out.emplace_back(std::min(i, j), std::max(i, j));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    int PairCount() const { return physics_.OverlappingPairCount(); }

private:
    engine::World world_;
    engine::PhysicsWorld& physics_;
    std::vector<engine::Collider*> colliders_;
    std::vector<engine::Transform*> transforms_;
    std::unordered_map<const engine::Collider*, int> index_;
};

#ifdef SKYRAIL_HAVE_BULLET
class BulletScene {
public:
    explicit BulletScene(const Walk& walk) : dispatcher_(&config_), shape_(kRadius) {
        world_ = std::make_unique<btCollisionWorld>(&dispatcher_, &broadphase_, &config_);
        for (int i = 0; i < walk.Count(); ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&shape_);
            object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setUserIndex(i);
            const Vec3& p = walk.Positions()[static_cast<size_t>(i)];
            object->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
            world_->addCollisionObject(object.get());
            objects_.push_back(std::move(object));
        }
    }
    ~BulletScene() {
        for (auto& o : objects_)
            world_->removeCollisionObject(o.get());
        world_.reset();
    }
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Place(const Walk& walk) {
        for (size_t i = 0; i < objects_.size(); ++i) {
            const Vec3& p = walk.Positions()[i];
            objects_[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        }
    }
    // AABBs updated, the pair cache brought up to date, each cached pair tested exactly. Returns the pairs
    // that overlap.
    int Step(const Walk& walk, PairList* out = nullptr) {
        world_->updateAabbs();
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
        int count = 0;
        for (int k = 0; k < pairs.size(); ++k) {
            const auto* a = static_cast<const btCollisionObject*>(pairs[k].m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pairs[k].m_pProxy1->m_clientObject);
            int i = a->getUserIndex(), j = b->getUserIndex();
            if (!walk.Overlap(i, j)) continue;
            ++count;
            if (out) out->emplace_back(std::min(i, j), std::max(i, j));
        }
        if (out) std::sort(out->begin(), out->end());
        return count;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSphereShape shape_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unique_ptr<btCollisionWorld> world_;
};
#endif

PairList BruteForce(const Walk& walk) {
    PairList out;
    for (int i = 0; i < walk.Count(); ++i) {
        for (int j = i + 1; j < walk.Count(); ++j) {
            if (walk.Overlap(i, j)) out.emplace_back(i, j);
        }
    }
    return out;
}

// Walks both contenders side by side for a few steps and compares their pairs after each. Empty when they
// agree.
std::string Disagreement(int count) {
    static std::map<int, std::string> checked;
    if (auto it = checked.find(count); it != checked.end()) return it->second;
    Walk walk(count);
    OurScene ours(walk);
#ifdef SKYRAIL_HAVE_BULLET
    BulletScene bullet(walk);
#endif
    std::string error;
    for (int step = 0; step < 4 && error.empty(); ++step) {
        walk.Advance();
        ours.Place(walk);
        ours.Step();
        PairList mine = ours.Pairs();
#ifdef SKYRAIL_HAVE_BULLET
        bullet.Place(walk);
        PairList theirs;
        bullet.Step(walk, &theirs);
        const char* against = "Bullet";
#else
        PairList theirs = BruteForce(walk);
        const char* against = "brute force";
#endif
        if (mine != theirs) {
            error = "step " + std::to_string(step) + ": PhysicsWorld found " + std::to_string(mine.size()) +
                    " overlapping pairs, " + against + " " + std::to_string(theirs.size());
        } else if (count <= 1000 && mine != BruteForce(walk)) {
            error = "step " + std::to_string(step) + ": both differ from brute force";
        }
    }
    checked[count] = error;
    return error;
}

void BM_TriggerStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (std::string error = Disagreement(count); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Walk walk(count);
    OurScene scene(walk);
    scene.Step();  // the first enters
    for (auto _ : state) {
        walk.Advance();
        scene.Place(walk);
        scene.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pairs"] = static_cast<double>(scene.PairCount());
}
BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

#ifdef SKYRAIL_HAVE_BULLET
void BM_TriggerStepBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (std::string error = Disagreement(count); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Walk walk(count);
    BulletScene scene(walk);
    int pairs = scene.Step(walk);
    for (auto _ : state) {
        walk.Advance();
        scene.Place(walk);
        pairs = scene.Step(walk);
        benchmark::DoNotOptimize(pairs);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pairs"] = pairs;
}
BENCHMARK(BM_TriggerStepBullet)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
