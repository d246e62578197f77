#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kBruteForceBelow = 24;  // sets this small are tested pair by pair
constexpr int kMaxLevels = 8;
constexpr float kCellSpan = 524288.f;  // cells across the scene at most, so that cell coordinates stay exact

// The 13 neighbours "after" a cell; with the cell itself they meet every pair of neighbouring cells once.
constexpr int32_t kForward[13][3] = {{1, 0, 0},  {-1, 1, 0}, {0, 1, 0},  {1, 1, 0}, {-1, -1, 1},
                                     {0, -1, 1}, {1, -1, 1}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1},
                                     {-1, 1, 1}, {0, 1, 1},  {1, 1, 1}};

bool Finite(const BroadPhase::Box& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

bool Overlap(const BroadPhase::Box& a, const BroadPhase::Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

float LargestSide(const BroadPhase::Box& b) {
    return std::max({b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z});
}

int32_t CellCoord(float v) {
    float c = std::floor(v);
    if (!(c >= -kCellSpan)) c = -kCellSpan;
    if (c > kCellSpan) c = kCellSpan;
    return static_cast<int32_t>(c);
}

BroadPhase::Pair Ordered(uint32_t a, uint32_t b) {
    return a < b ? BroadPhase::Pair{a, b} : BroadPhase::Pair{b, a};
}

}  // namespace

BroadPhase::Range BroadPhase::CellsOf(const Box& b) const {
    // Monotonic in the coordinates, so that box order is kept: a ≤ b gives cell(a) ≤ cell(b).
    Range r;
    for (int k = 0; k < 3; ++k) {
        r.lo[k] = CellCoord((b.min[k] - origin_[k]) * inverseCell_);
        r.hi[k] = CellCoord((b.max[k] - origin_[k]) * inverseCell_);
    }
    return r;
}

constexpr uint32_t kNoCell = 0xffffffffu;

// Cells stored densely over the scene's box, in x, then y, then z order; neighbours lie close in memory.
struct BroadPhase::DenseCells {
    int32_t nx, ny, nz;
    uint32_t Count() const { return static_cast<uint32_t>(nx * ny * nz); }
    uint32_t operator()(int32_t x, int32_t y, int32_t z) const {
        if (x < 0 || y < 0 || z < 0 || x >= nx || y >= ny || z >= nz) return kNoCell;
        return static_cast<uint32_t>((z * ny + y) * nx + x);
    }
};

// Cells hashed into a table twice the size of the entries, for scenes too sparse to store densely.
struct BroadPhase::HashedCells {
    uint32_t mask;
    uint32_t Count() const { return mask + 1; }
    uint32_t operator()(int32_t x, int32_t y, int32_t z) const {
        uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^
                     static_cast<uint32_t>(z) * 0xC2B2AE3Du;
        return (h ^ (h >> 15)) & mask;
    }
};

void BroadPhase::FindPairs(const std::vector<Box>& boxes, std::vector<Pair>& out) {
    out.clear();
    set_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        if (Finite(boxes[i])) set_.push_back(i);
    }
    levels_ = 0;
    while (set_.size() >= 2) {
        ++levels_;
        if (set_.size() < kBruteForceBelow || levels_ > kMaxLevels) {
            BruteForce(boxes, out);
            break;
        }
        const size_t before = set_.size();
        RunLevel(boxes, out);
        if (set_.size() == before) {  // nothing fitted the grid: floats at their limits
            BruteForce(boxes, out);
            break;
        }
    }
}

void BroadPhase::BruteForce(const std::vector<Box>& boxes, std::vector<Pair>& out) const {
    for (size_t i = 0; i < set_.size(); ++i) {
        for (size_t j = i + 1; j < set_.size(); ++j) {
            if (Overlap(boxes[set_[i]], boxes[set_[j]])) out.push_back(Ordered(set_[i], set_[j]));
        }
    }
}

void BroadPhase::RunLevel(const std::vector<Box>& boxes, std::vector<Pair>& out) {
    // The cell: most boxes should span at most two cells per axis, and a cell should hold few boxes.
    sizes_.clear();
    Vec3 lo = boxes[set_[0]].min, hi = boxes[set_[0]].max;
    for (uint32_t i : set_) {
        sizes_.push_back(LargestSide(boxes[i]));
        lo = Vec3::Min(lo, boxes[i].min);
        hi = Vec3::Max(hi, boxes[i].max);
    }
    auto q = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() * 9 / 10);
    std::nth_element(sizes_.begin(), q, sizes_.end());
    const float spread = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    float cell = *q;
    if (!(cell > 0.f)) cell = spread / std::cbrt(static_cast<float>(set_.size()));  // points, or nearly
    cell = std::max(cell, spread / kCellSpan);
    if (!(cell > 0.f) || !std::isfinite(cell)) cell = 1.f;
    origin_ = lo;
    inverseCell_ = 1.f / cell;

    // Boxes spanning at most two cells per axis go into the grid under their low cell; the others wait.
    rest_.clear();
    entries_.clear();
    for (uint32_t i : set_) {
        Range r = CellsOf(boxes[i]);
        if (r.hi[0] - r.lo[0] > 1 || r.hi[1] - r.lo[1] > 1 || r.hi[2] - r.lo[2] > 1) {
            rest_.push_back(i);
        } else {
            entries_.push_back(Entry{{r.lo[0], r.lo[1], r.lo[2]}, i, boxes[i]});
        }
    }
    const size_t filed = entries_.size();
    if (filed != 0) {
        int32_t n[3];
        int64_t dense = 1;
        for (int k = 0; k < 3; ++k) {
            n[k] = CellCoord((hi[k] - lo[k]) * inverseCell_) + 1;
            dense *= n[k];
        }
        if (dense <= static_cast<int64_t>(std::max<size_t>(4 * filed, 4096))) {
            PairsInGrid(DenseCells{n[0], n[1], n[2]}, boxes, out);
        } else {
            size_t tableSize = 16;
            while (tableSize < filed * 2)
                tableSize *= 2;
            PairsInGrid(HashedCells{static_cast<uint32_t>(tableSize - 1)}, boxes, out);
        }
    }
    set_.swap(rest_);
}

template <class Cells>
void BroadPhase::PairsInGrid(const Cells& cells, const std::vector<Box>& boxes, std::vector<Pair>& out) {
    // Counting sort of the entries by cell; the sorted copy goes to the back half of entries_.
    const size_t filed = entries_.size();
    buckets_.assign(static_cast<size_t>(cells.Count()) + 1, 0);
    for (size_t i = 0; i < filed; ++i) {
        const Entry& e = entries_[i];
        ++buckets_[cells(e.cell[0], e.cell[1], e.cell[2])];
    }
    uint32_t running = 0;
    for (uint32_t& b : buckets_) {
        running += b;
        b = running;  // one past the end of the bucket, until filled
    }
    entries_.resize(filed * 2);
    for (size_t i = filed; i-- > 0;) {
        const Entry& e = entries_[i];
        entries_[filed + --buckets_[cells(e.cell[0], e.cell[1], e.cell[2])]] = e;
    }
    const Entry* sorted = entries_.data() + filed;

    // Pairs of filed boxes: overlapping boxes are filed in the same or neighbouring cells, since each spans
    // at most two cells per axis. A bucket may hold other cells too (hashed), hence the cell check.
    auto sameCell = [](const Entry& e, int32_t x, int32_t y, int32_t z) {
        return e.cell[0] == x && e.cell[1] == y && e.cell[2] == z;
    };
    for (size_t j = 0; j < filed; ++j) {
        const Entry& e = sorted[j];
        const uint32_t own = cells(e.cell[0], e.cell[1], e.cell[2]);
        for (uint32_t k = static_cast<uint32_t>(j) + 1; k < buckets_[own + 1]; ++k) {
            const Entry& f = sorted[k];
            if (sameCell(f, e.cell[0], e.cell[1], e.cell[2]) && Overlap(e.bounds, f.bounds)) {
                out.push_back(Ordered(e.box, f.box));
            }
        }
        for (const auto& d : kForward) {
            const int32_t x = e.cell[0] + d[0], y = e.cell[1] + d[1], z = e.cell[2] + d[2];
            const uint32_t h = cells(x, y, z);
            if (h == kNoCell) continue;
            for (uint32_t k = buckets_[h]; k < buckets_[h + 1]; ++k) {
                const Entry& f = sorted[k];
                if (sameCell(f, x, y, z) && Overlap(e.bounds, f.bounds)) out.push_back(Ordered(e.box, f.box));
            }
        }
    }

    // The waiting boxes meet filed ones in the cells they cover (and one below, where a filed box that
    // reaches into them may be filed), or by a plain walk when that is fewer lookups.
    for (uint32_t i : rest_) {
        const Box& b = boxes[i];
        Range r = CellsOf(b);
        int64_t count = 1;
        for (int k = 0; k < 3; ++k)
            count *= int64_t{r.hi[k]} - r.lo[k] + 2;
        if (count >= static_cast<int64_t>(filed)) {
            for (size_t k = 0; k < filed; ++k) {
                if (Overlap(b, sorted[k].bounds)) out.push_back(Ordered(i, sorted[k].box));
            }
            continue;
        }
        for (int32_t z = r.lo[2] - 1; z <= r.hi[2]; ++z) {
            for (int32_t y = r.lo[1] - 1; y <= r.hi[1]; ++y) {
                for (int32_t x = r.lo[0] - 1; x <= r.hi[0]; ++x) {
                    const uint32_t h = cells(x, y, z);
                    if (h == kNoCell) continue;
                    for (uint32_t k = buckets_[h]; k < buckets_[h + 1]; ++k) {
                        const Entry& f = sorted[k];
                        if (sameCell(f, x, y, z) && Overlap(b, f.bounds)) out.push_back(Ordered(i, f.box));
                    }
                }
            }
        }
    }
}

}  // namespace engine
