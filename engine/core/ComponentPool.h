#pragma once
// Memory for components, handed out from large slabs so that components created together lie together and the
// per-frame walk over them stays in the cache. Blocks are recycled per size class.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class ComponentPool {
public:
    ComponentPool() = default;
    ~ComponentPool();
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    void* Allocate(size_t size);
    void Free(void* block, size_t size);

private:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 1024;   // larger components come from the general heap
    static constexpr size_t kSlab = size_t{64} * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    std::vector<FreeBlock*> free_ = std::vector<FreeBlock*>(kLargest / kGranule + 1, nullptr);
    std::vector<std::unique_ptr<std::byte[]>> slabs_;
    std::byte* cursor_ = nullptr;
    size_t left_ = 0;
};

}  // namespace engine
