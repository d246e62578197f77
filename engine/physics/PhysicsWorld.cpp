/*
 * Keeps the table of registered colliders and the list of contacts between them, and answers casts
 * against the same table. Each step turns the colliders into proxies, narrows them to overlapping
 * pairs, sorts those by key and merges them with the previous contacts, which decides whether a
 * pair enters, stays or leaves. Within a step, handlers run after the new list and its per-slot
 * index are complete, because a handler may remove a collider and so end contacts through that
 * index. Casts read the objects' current poses, not the last step's results.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Least significant digit radix sort on the 64-bit key, skipping bytes that are the same for every item.
template <class T>
void SortByKey(std::vector<T>& items, std::vector<T>& scratch) {
    const size_t n = items.size();
    if (n < 2) return;
    if (n < 96) {
        std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.key < b.key; });
        return;
    }
    uint32_t counts[8][256];
    std::memset(counts, 0, sizeof(counts));
    // One pass fills the histograms of all eight digits; they stay valid as later passes reorder
    // the items, since a count does not depend on order.
    for (const T& item : items) {
        for (int d = 0; d < 8; ++d)
            ++counts[d][(item.key >> (8 * d)) & 0xff];
    }
    scratch.resize(n);
    T* src = items.data();
    T* dst = scratch.data();
    for (int d = 0; d < 8; ++d) {
        uint32_t* c = counts[d];
        // If the first item's bucket holds all n items, this byte is the same everywhere and the
        // pass would only copy.
        if (c[(src[0].key >> (8 * d)) & 0xff] == n) continue;
        uint32_t sum = 0;
        // Turns counts into the first output position of each digit value: counts 3, 0, 2 become
        // 0, 3, 3.
        for (int v = 0; v < 256; ++v) {
            uint32_t k = c[v];
            c[v] = sum;
            sum += k;
        }
        // Walking forward keeps items with equal digits in their earlier order, which the passes
        // over higher digits rely on.
        for (size_t i = 0; i < n; ++i)
            dst[c[(src[i].key >> (8 * d)) & 0xff]++] = src[i];
        std::swap(src, dst);
    }
    // After an odd number of passes that were not skipped, the sorted items lie in the scratch
    // buffer.
    if (src != items.data()) std::copy(src, src + n, items.data());
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Every layer collides with every other, and with itself, until SetLayerCollision clears a
    // bit.
    for (uint32_t& row : layerMatrix_)
        row = 0xffffffffu;
}

PhysicsWorld::~PhysicsWorld() {
    // The world destroys its objects before its services; any collider still here just forgets us.
    for (Slot& s : slots_) {
        if (s.collider) s.collider->physics_ = nullptr;
    }
}

// --- Registration ------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider.physics_) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.collider = &collider;
    s.object = &collider.gameObject();
    // Slots are reused but each registration takes a new serial, so contact keys are built from
    // serials and a newcomer does not inherit the contacts of the slot's previous owner.
    s.serial = nextSerial_++;
    collider.physics_ = this;
    collider.slot_ = slot;
    ++colliderCount_;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.physics_ != this) return;
    const uint32_t slot = collider.slot_;
    // Read before the slot is cleared, because the contacts below are matched by it.
    const uint32_t serial = slots_[slot].serial;
    slots_[slot] = Slot{};
    collider.physics_ = nullptr;
    --colliderCount_;
    // Its contacts end now. Handlers may end other contacts meanwhile (which is why each is looked at
    // afresh), but they never add any: contacts change only in OnPhysics.
    if (slot + 1 < adjacencyStart_.size()) {
        // The index dates from the last step, so a slot past its end joined later and has no
        // contacts yet.
        for (uint32_t k = adjacencyStart_[slot]; k < adjacencyStart_[slot + 1]; ++k) {
            const uint32_t index = adjacency_[k];
            const uint64_t key = contacts_[index].key;
            // The slot may have changed hands since the index was built; the contact is this
            // collider's only if its serial is in either half of the key. One that has already
            // ended can pass too, but owes no more exits.
            if (static_cast<uint32_t>(key >> 32) != serial && static_cast<uint32_t>(key) != serial) continue;
            EndContact(index);
        }
    }
    // Freed only now, so that a collider that joins while the exits run gets another slot.
    freeSlots_.push_back(slot);
}

// --- Layers ------------------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics layers run from 0 to 31, so the collision of layers " + std::to_string(a) +
                   " and " + std::to_string(b) + " cannot be set; the layer collision matrix is unchanged.");
        return;
    }
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    if (collide) {
        // Both rows change so that the order of the layers does not matter: for layers 2 and 5,
        // bit 5 of row 2 and bit 2 of row 5.
        layerMatrix_[ua] |= 1u << ub;
        layerMatrix_[ub] |= 1u << ua;
    } else {
        layerMatrix_[ua] &= ~(1u << ub);
        layerMatrix_[ub] &= ~(1u << ua);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // A layer outside the matrix has no row to look up, and counts as colliding with everything.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMatrix_[a] >> b) & 1u;
}

// --- The step ----------------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysics(World& /*world*/) {
    if (stepping_) return;  // a handler that steps the world from inside a step
    stepping_ = true;

    // Every collider where its object stands now.
    proxies_.clear();
    boxes_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.collider) continue;
        Proxy& p = proxies_.emplace_back();
        s.collider->BuildShape(Collider::PoseOf(s.object->transform()), p.shape);
        p.object = s.object;
        p.slot = i;
        p.serial = s.serial;
        p.layer = s.object->Layer();
        p.trigger = s.collider->IsTrigger();
        // Added in step with proxies_, so a pair's indices fit both lists. They are not slot
        // numbers, since empty slots are skipped: with slots 0 and 2 in use, slot 2 is proxy 1.
        boxes_.push_back({p.shape.min, p.shape.max});
    }

    // Broad phase, then the exact test for the pairs that count.
    broad_.FindPairs(boxes_, candidates_);
    found_.clear();
    for (const BroadPhase::Pair& pair : candidates_) {
        const Proxy& x = proxies_[pair.a];
        const Proxy& y = proxies_[pair.b];
        if (x.object == y.object || !(x.trigger || y.trigger) || !LayersCollide(x.layer, y.layer)) continue;
        if (!x.shape.Overlaps(y.shape)) continue;
        // The smaller serial goes in the high half, so a pair has the same key in every step,
        // whichever way round the broad phase gives it: serials 7 and 3 give 3 high and 7 low. The
        // slots are swapped to match.
        if (x.serial < y.serial) {
            found_.push_back({(uint64_t{x.serial} << 32) | y.serial, x.slot, y.slot});
        } else {
            found_.push_back({(uint64_t{y.serial} << 32) | x.serial, y.slot, x.slot});
        }
    }
    SortByKey(found_, foundScratch_);

    Merge();
    BuildAdjacency();

    // Reports. The contact list keeps its size and place while handlers run; they only change contact states.
    const auto count = static_cast<uint32_t>(contacts_.size());
    for (uint32_t i = 0; i < count; ++i) {
        if (contacts_[i].state == ContactState::Leaving) EndContact(i);
    }
    // Stays go out before enters, because DeliverEnter leaves its contact Touching and a new pair
    // would otherwise hear both in one step.
    for (uint32_t i = 0; i < count; ++i) {
        if (contacts_[i].state == ContactState::Touching) DeliverStay(i);
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (contacts_[i].state == ContactState::Entering) DeliverEnter(i);
    }
    stepping_ = false;
}

// For example, live contacts with keys 3, 5, 8 and found keys 5, 9 give 3 leaving, 5 touching, 8
// leaving and 9 entering, still in key order for the next merge.
void PhysicsWorld::Merge() {
    // Both lists are sorted by key. A live contact that is found again stays, one that is not is leaving, and
    // a pair found anew enters. Contacts that ended are dropped: a collider that comes back registers under a
    // new serial, so its pairs come back under new keys.
    nextContacts_.clear();
    size_t i = 0;
    size_t j = 0;
    const size_t n = contacts_.size();
    const size_t m = found_.size();
    while (i < n || j < m) {
        // Dropped before the keys are compared: a pair that parted and meets again without
        // registering anew has the same key, and must enter afresh rather than count as touching.
        if (i < n && contacts_[i].state == ContactState::Dead) {
            ++i;
            continue;
        }
        // A list that has run out takes the largest key, so the rest of the other one drains.
        const uint64_t ki = i < n ? contacts_[i].key : ~uint64_t{0};
        const uint64_t kj = j < m ? found_[j].key : ~uint64_t{0};
        if (i < n && ki < kj) {
            // The copy carries the heard counts along, which tell DeliverExit who is owed an exit.
            Contact c = contacts_[i++];
            c.state = ContactState::Leaving;
            nextContacts_.push_back(c);
        } else if (j < m && kj < ki) {
            const Found& f = found_[j++];
            nextContacts_.push_back(Contact{f.key,
                                            slots_[f.slotA].collider,
                                            slots_[f.slotB].collider,
                                            f.slotA,
                                            f.slotB,
                                            {0, 0},
                                            ContactState::Entering});
        } else {
            Contact c = contacts_[i++];
            ++j;
            c.state = ContactState::Touching;
            nextContacts_.push_back(c);
        }
    }
    contacts_.swap(nextContacts_);
}

// Lists the contact indices of each slot back to back in adjacency_, with adjacencyStart_ marking
// where each slot begins. Contacts on slots (0, 1) and (0, 2) give counts 2, 1, 1, 0, then ends 2,
// 3, 4, 4. Filling backwards lowers them to starts 0, 2, 3, 4 over the indices 0, 1, 0, 1. The
// extra last entry is never lowered, so slot + 1 is valid for the last slot too.
void PhysicsWorld::BuildAdjacency() {
    adjacencyStart_.assign(slots_.size() + 1, 0);
    for (const Contact& c : contacts_) {
        ++adjacencyStart_[c.slotA];
        ++adjacencyStart_[c.slotB];
    }
    uint32_t running = 0;
    for (uint32_t& v : adjacencyStart_) {
        running += v;
        v = running;
    }
    adjacency_.resize(running);
    for (uint32_t i = static_cast<uint32_t>(contacts_.size()); i-- > 0;) {
        adjacency_[--adjacencyStart_[contacts_[i].slotA]] = i;
        adjacency_[--adjacencyStart_[contacts_[i].slotB]] = i;
    }
}

void PhysicsWorld::DeliverEnter(uint32_t index) {
    // The state is checked before each call: once the contact has ended, neither collider may be touched
    // again.
    for (int side = 0; side < 2; ++side) {
        for (size_t k = 0;; ++k) {
            // Fetched again on each round, as the previous handler may have ended the contact or
            // changed the component list.
            Contact& c = contacts_[index];
            if (c.state != ContactState::Entering) return;
            Collider* self = side == 0 ? c.a : c.b;
            const auto& components = self->gameObject().Components();
            if (k >= components.size()) break;
            // Recorded before the call, so that a component ending the contact from inside its own
            // enter still gets the exit. It is a position in the list, so components that are not
            // alive count too.
            c.heard[side] = static_cast<uint32_t>(k + 1);
            Component* component = components[k].get();
            if (component->IsAlive()) component->OnTriggerEnter(side == 0 ? *c.b : *c.a);
        }
        contacts_[index].heard[side] = kAllHeard;
    }
    // Only now does the pair show up in OverlappingPairs; while its enter handlers run it is not
    // listed.
    contacts_[index].state = ContactState::Touching;
}

void PhysicsWorld::DeliverStay(uint32_t index) {
    for (int side = 0; side < 2; ++side) {
        for (size_t k = 0;; ++k) {
            const Contact& c = contacts_[index];
            if (c.state != ContactState::Touching) return;
            Collider* self = side == 0 ? c.a : c.b;
            const auto& components = self->gameObject().Components();
            if (k >= components.size()) break;
            Component* component = components[k].get();
            if (component->IsAlive()) component->OnTriggerStay(side == 0 ? *c.b : *c.a);
        }
    }
}

void PhysicsWorld::EndContact(uint32_t index) {
    // Marked first, so that a DeliverEnter or DeliverStay further up the call stack stops at its
    // next check instead of using the colliders again.
    contacts_[index].state = ContactState::Dead;
    DeliverExit(index, 0);
    DeliverExit(index, 1);
}

void PhysicsWorld::DeliverExit(uint32_t index, int side) {
    // Taken before the calls: a handler that ends this contact again finds nothing owed on this side.
    const uint32_t owed = std::exchange(contacts_[index].heard[side], 0u);
    if (owed == 0) return;
    Collider* self = side == 0 ? contacts_[index].a : contacts_[index].b;
    Collider* other = side == 0 ? contacts_[index].b : contacts_[index].a;
    const auto& components = self->gameObject().Components();
    // Only the components that were reached by the enter hear the exit: if the third of five ended
    // the contact, owed is 3 and the last two hear nothing.
    for (size_t k = 0; k < components.size() && k < owed; ++k) {
        Component* c = components[k].get();
        if (c->IsAlive()) c->OnTriggerExit(*other);
    }
}

// --- Inspection --------------------------------------------------------------------------------------------

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::OverlappingPairs() const {
    std::vector<std::pair<Collider*, Collider*>> out;
    for (const Contact& c : contacts_) {
        // Leaves out contacts that have ended since the step but are still in the list until the
        // next merge.
        if (c.state == ContactState::Touching) out.emplace_back(c.a, c.b);
    }
    return out;
}

int PhysicsWorld::OverlappingPairCount() const {
    return static_cast<int>(std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) {
        return c.state == ContactState::Touching;
    }));
}

// --- Casts -------------------------------------------------------------------------------------------------

bool PhysicsWorld::CastFilter(const Slot& slot, uint32_t layerMask, QueryTriggers triggers) const {
    if (!slot.collider) return false;
    if ((layerMask & Layers::Bit(slot.object->Layer())) == 0) return false;
    return triggers == QueryTriggers::Collide || !slot.collider->IsTrigger();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
    const float length = direction.Length();
    // Written as negated comparisons so that NaN is refused as well; an infinite maxDistance is
    // allowed.
    if (!(length > 1e-12f) || !(maxDistance >= 0.f) || !std::isfinite(length)) return std::nullopt;
    // With a unit direction, t is a distance in world units and can be compared with maxDistance.
    const Vec3 dir = direction / length;
    std::optional<RaycastHit> best;
    uint32_t bestSerial = 0;
    float limit = maxDistance;
    for (const Slot& s : slots_) {
        if (!CastFilter(s, layerMask, triggers)) continue;
        Shape shape;
        s.collider->BuildShape(Collider::PoseOf(s.object->transform()), shape);
        float t = 0.f;
        Vec3 normal;
        if (!shape.Raycast(origin, dir, limit, t, normal)) continue;
        // Equal distances go to the collider registered first. Slot order cannot decide this,
        // because freed slots are reused.
        if (best && (t > best->distance || (t == best->distance && s.serial > bestSerial))) continue;
        best = RaycastHit{s.collider, origin + dir * t, normal, t};
        bestSerial = s.serial;
        // Later shapes need only be searched up to the nearest hit so far.
        limit = t;
    }
    return best;
}

void PhysicsWorld::RaycastAll(std::vector<RaycastHit>& out, Vec3 origin, Vec3 direction, float maxDistance,
                              uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    const float length = direction.Length();
    if (!(length > 1e-12f) || !(maxDistance >= 0.f) || !std::isfinite(length)) return;
    const Vec3 dir = direction / length;
    for (const Slot& s : slots_) {
        if (!CastFilter(s, layerMask, triggers)) continue;
        Shape shape;
        s.collider->BuildShape(Collider::PoseOf(s.object->transform()), shape);
        float t = 0.f;
        Vec3 normal;
        if (shape.Raycast(origin, dir, maxDistance, t, normal))
            out.push_back({s.collider, origin + dir * t, normal, t});
    }
    // The serial settles equal distances, since std::sort promises no order for equal items and
    // the result would not be fixed.
    std::sort(out.begin(), out.end(), [this](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return slots_[a.collider->slot_].serial < slots_[b.collider->slot_].serial;
    });
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(out, origin, direction, maxDistance, layerMask, triggers);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 start, Vec3 end, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    const Vec3 d = end - start;
    const float length = d.Length();
    if (!(length > 1e-12f)) return std::nullopt;
    // Raycast normalises d itself, so the length serves as the reach: from (0, 0, 0) to (0, 0, 5)
    // it casts along z for at most 5.
    return Raycast(start, d, length, layerMask, triggers);
}

}  // namespace engine
