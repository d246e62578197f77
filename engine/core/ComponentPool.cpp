/*
 * Hands out blocks rounded up to 16 bytes: first from the free list of that size, else by moving a
 * cursor through the newest slab, or from the general heap above 1024. Blocks carry no size, so
 * Free finds the right list or heap only when told the size passed to Allocate. Slabs are released
 * only with the pool.
 */
#include "engine/core/ComponentPool.h"

#include <new>

namespace engine {

ComponentPool::~ComponentPool() = default;

void* ComponentPool::Allocate(size_t size) {
    size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (rounded > kLargest) return ::operator new(size);
    // A request of 40 bytes rounds to 48 and so uses class 3.
    size_t cls = rounded / kGranule;
    if (FreeBlock* b = free_[cls]) {
        free_[cls] = b->next;
        return b;
    }
    if (left_ < rounded) {
        // The tail of the old slab is left unused; slabs are large, so little is lost.
        slabs_.push_back(std::make_unique<std::byte[]>(kSlab));
        cursor_ = slabs_.back().get();
        left_ = kSlab;
    }
    void* p = cursor_;
    cursor_ += rounded;
    left_ -= rounded;
    return p;
}

void ComponentPool::Free(void* block, size_t size) {
    if (!block) return;
    size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (rounded > kLargest) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = free_[rounded / kGranule];
    free_[rounded / kGranule] = b;
}

}  // namespace engine
