#pragma once
// Finds the pairs of overlapping axis-aligned boxes without testing every pair: a uniform grid rebuilt on
// each call, stored densely over the scene when that is compact and hashed otherwise. The cell is sized from
// the boxes themselves (the 90th percentile of their largest sides); every box that spans at most two cells
// on each axis is filed under the cell of its low corner, and meets only the boxes filed in its own cell and
// the 26 around it (each pair looked at once). The few boxes that span more are handled the same way among
// themselves with a cell of their own size, and meet the smaller ones by looking up the cells they cover.
// Non-finite boxes never overlap anything. The cost grows about linearly with the number of boxes when they
// are spread out. Allocation-free once its buffers have grown to the largest scene seen.
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class BroadPhase {
public:
    struct Box {
        Vec3 min;
        Vec3 max;
    };
    struct Pair {
        uint32_t a;  // indices into the boxes, a < b
        uint32_t b;
    };

    // Replaces `out` with every pair of boxes that overlap (touching counts), each once, in a fixed order for
    // the same input.
    void FindPairs(const std::vector<Box>& boxes, std::vector<Pair>& out);
    // How many levels of sizes the last call used (boxes much larger than most make a level of their own).
    int Levels() const { return levels_; }

private:
    struct Entry {
        int32_t cell[3];
        uint32_t box;
        Box bounds;
    };
    struct Range {
        int32_t lo[3];
        int32_t hi[3];
    };

    struct DenseCells;
    struct HashedCells;

    // One level: files the boxes of set_ that fit the grid, reports their pairs and their pairs with the
    // rest, and leaves the rest in set_ for the next level.
    void RunLevel(const std::vector<Box>& boxes, std::vector<Pair>& out);
    template <class Cells>
    void PairsInGrid(const Cells& cells, const std::vector<Box>& boxes, std::vector<Pair>& out);
    void BruteForce(const std::vector<Box>& boxes, std::vector<Pair>& out) const;
    Range CellsOf(const Box& b) const;

    int levels_ = 0;
    Vec3 origin_;
    float inverseCell_ = 1.f;
    std::vector<uint32_t> set_;
    std::vector<uint32_t> rest_;
    std::vector<float> sizes_;
    std::vector<uint32_t> buckets_;
    std::vector<Entry> entries_;
};

}  // namespace engine
