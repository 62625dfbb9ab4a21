#pragma once

#include "engine/core/Bounds.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Frustum;
class MeshRenderer;

// The renderers that have stood still a while, binned by where their bounds sit: cells, and
// blocks of cells, each with the box of what it holds, so that culling tests a block or a cell
// before what is in it and never visits the renderers of a part out of view.
class StillGrid {
public:
    // Cell edge in world units, and cells per block edge.
    static constexpr float kCellSize = 32.0f;
    static constexpr int kBlockCells = 8;

    void Insert(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Clear();
    size_t size() const { return count_; }

    // Appends the renderers of every cell whose box meets one of the frusta.
    void CollectInView(const Frustum* frusta, int frustumCount, std::vector<MeshRenderer*>& out);

private:
    struct Cell {
        Bounds box;
        bool boxDirty = false;
        std::vector<MeshRenderer*> members;
    };
    struct Block {
        Bounds box;
        bool boxDirty = false;
        int members = 0;
        std::vector<int> cells;
    };

    static bool Meets(const Bounds& box, const Frustum* frusta, int frustumCount);
    int CellFor(const Bounds& box);
    void Refresh(Block& block);

    std::vector<Cell> cells_;
    std::vector<int> cellBlocks_;
    std::vector<Block> blocks_;
    std::unordered_map<uint64_t, int> cellIndex_;
    std::unordered_map<uint64_t, int> blockIndex_;
    size_t count_ = 0;
};

}  // namespace engine
