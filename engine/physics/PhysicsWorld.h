#pragma once
// The world's trigger physics and casts. Colliders join it in OnEnable and leave it in OnDisable; each
// physics step (phase 4 of the frame, skipped while the scaled frame time is 0) it places every collider
// where its object stands, finds the overlapping pairs and tells both objects about them:
//
//   enter  the step a pair starts to overlap;
//   stay   every later step while it still does;
//   exit   the step it stops, or at once when either collider is disabled, or its object deactivated or
//          destroyed (sent from that collider's OnDisable, to both objects, while both are still usable).
//
// A pair counts when at least one of the two is a trigger, their layers collide (SetLayerCollision) and they
// are on different objects. Every component of each object hears it, with the other collider as argument; a
// component that is disabled still hears it, one that is destroyed does not. Each side hears exactly one exit
// for each enter it heard. A step reports all exits, then all stays, then all enters, each in the order of
// the pair's registration (by the earlier-registered collider, then the other).
//
// Handlers may disable, destroy, move or create colliders: a collider that leaves during a step hears nothing
// more in it after its exits, and a collider that joins during a step has its first contacts at the next one.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class GameObject;

// Whether a cast meets trigger volumes.
enum class QueryTriggers : uint8_t { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;  // of the surface the cast came through, pointing out of the volume
    float distance = 0.f;
};

class PhysicsWorld : public Subsystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Phase 4, only while the scaled frame time is above 0: bounds are refreshed and contacts reported.
    void OnPhysics(World& world) override;

    // --- Layers --------------------------------------------------------------------------------------------
    // Whether volumes on layers a and b (0 to 31) make contacts; all pairs do at first. Takes effect at the
    // next step. A layer outside 0 to 31 is refused with an error.
    void SetLayerCollision(int a, int b, bool collide);
    // False only for a pair of layers switched off; objects on a layer outside 0 to 31 collide with all.
    bool LayersCollide(int a, int b) const;

    // --- Casts: against where the objects stand now --------------------------------------------------------
    // The nearest volume that a ray from `origin` along `direction` (any length but 0) meets within
    // `maxDistance`, among objects whose layer is in `layerMask`. A ray that starts inside a volume does not
    // hit that volume. Equal distances go to the earlier-registered collider. A zero or non-finite direction,
    // or a negative reach, finds nothing.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      uint32_t layerMask = Layers::kAll,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every volume the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = Layers::kAll,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // As above into a vector the caller keeps (cleared first), so that repeated casts need no allocation.
    void RaycastAll(std::vector<RaycastHit>& out, Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                    uint32_t layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest volume on the segment from `start` to `end`; nothing for a segment of length 0.
    std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, uint32_t layerMask = Layers::kAll,
                                       QueryTriggers triggers = QueryTriggers::Collide);

    // --- Inspection ----------------------------------------------------------------------------------------
    // Colliders taking part now.
    int ColliderCount() const { return colliderCount_; }
    // Pairs that have entered and not yet exited, in report order, the earlier-registered collider first.
    std::vector<std::pair<Collider*, Collider*>> OverlappingPairs() const;
    int OverlappingPairCount() const;

private:
    friend class Collider;

    struct Slot {
        Collider* collider = nullptr;  // null while free
        GameObject* object = nullptr;
        uint32_t serial = 0;  // registration number, never reused
    };
    struct Proxy {
        Shape shape;
        GameObject* object;
        uint32_t slot;
        uint32_t serial;
        int32_t layer;
        bool trigger;
    };
    struct Found {
        uint64_t key;  // earlier serial in the high half
        uint32_t slotA;
        uint32_t slotB;
    };
    enum class ContactState : uint8_t { Entering, Touching, Leaving, Dead };
    struct Contact {
        uint64_t key;
        Collider* a;  // registered before b
        Collider* b;
        uint32_t slotA;
        uint32_t slotB;
        // Components of each side that heard the enter and still owe an exit (kAllHeard: all of them).
        uint32_t heard[2];
        ContactState state;
    };
    static constexpr uint32_t kAllHeard = 0xffffffffu;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Merge();
    void BuildAdjacency();
    void DeliverEnter(uint32_t index);
    void DeliverStay(uint32_t index);
    // Ends a contact for good: no more enters or stays; each side that heard the enter hears the exit.
    void EndContact(uint32_t index);
    void DeliverExit(uint32_t index, int side);
    bool CastFilter(const Slot& slot, uint32_t layerMask, QueryTriggers triggers) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t nextSerial_ = 1;
    int colliderCount_ = 0;
    uint32_t layerMatrix_[32];
    bool stepping_ = false;

    // The pair cache, sorted by key; rebuilt each step, never reallocated while handlers run.
    std::vector<Contact> contacts_;
    std::vector<Contact> nextContacts_;
    std::vector<uint32_t> adjacencyStart_;  // contacts of each slot: adjacency_[start[s] .. start[s + 1])
    std::vector<uint32_t> adjacency_;

    // Step scratch, kept for reuse.
    std::vector<Proxy> proxies_;
    std::vector<BroadPhase::Box> boxes_;
    std::vector<BroadPhase::Pair> candidates_;
    std::vector<Found> found_;
    std::vector<Found> foundScratch_;
    BroadPhase broad_;
};

}  // namespace engine
