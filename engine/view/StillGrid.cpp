/*
 * Bins renderers into cells by the centre of their bounds, and cells into blocks, to cull many at
 * once. Insert finds or makes the cell through CellFor and widens the cell and block boxes
 * straight away; Remove only marks them dirty, and CollectInView has Refresh rebuild them before
 * testing. Cells and blocks are linked by index and stay, even when empty, until Clear, so the
 * indices kept in renderers hold as the vectors grow. A renderer whose bounds change must be
 * removed and inserted again.
 */
#include "engine/view/StillGrid.h"

#include "engine/view/BoundsMath.h"
#include "engine/view/Frustum.h"
#include "engine/view/MeshRenderer.h"

#include <cmath>

namespace engine {
namespace {

// Cell (or block) coordinates packed into one key, 21 bits an axis.
uint64_t Key(int x, int y, int z) {
    // The 2^20 offset makes negatives positive before packing: -1 becomes 1048575 and 0 becomes
    // 1048576, so neighbours across the origin get different keys.
    auto part = [](int v) { return static_cast<uint64_t>(v + (1 << 20)) & 0x1FFFFFu; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

int Coordinate(float v, float size) {
    float cell = std::floor(v / size);
    // Far beyond any level: the outermost cell holds it.
    return static_cast<int>(std::fmax(-1048575.0f, std::fmin(1048575.0f, cell)));
}

int FloorDiv(int v, int d) {
    // Rounds down where plain division rounds towards zero: with d = 8, -1 and -8 give -1 and -9
    // gives -2. Otherwise -1 would share block 0 with 0 to 7.
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

}  // namespace

bool StillGrid::Meets(const Bounds& box, const Frustum* frusta, int frustumCount) {
    for (int i = 0; i < frustumCount; ++i) {
        if (frusta[i].Intersects(box)) {
            return true;
        }
    }
    return false;
}

int StillGrid::CellFor(const Bounds& box) {
    glm::vec3 c = box.center();
    int x = Coordinate(c.x, kCellSize);
    int y = Coordinate(c.y, kCellSize);
    int z = Coordinate(c.z, kCellSize);
    // The size is the index the new cell will get, so cells_ and cellBlocks_ must each grow by one
    // below.
    auto [it, added] = cellIndex_.try_emplace(Key(x, y, z), static_cast<int>(cells_.size()));
    if (!added) {
        return it->second;
    }
    uint64_t blockKey =
        Key(FloorDiv(x, kBlockCells), FloorDiv(y, kBlockCells), FloorDiv(z, kBlockCells));
    auto [blockIt, newBlock] = blockIndex_.try_emplace(blockKey, static_cast<int>(blocks_.size()));
    if (newBlock) {
        blocks_.emplace_back();
    }
    blocks_[blockIt->second].cells.push_back(it->second);
    cells_.emplace_back();
    cellBlocks_.push_back(blockIt->second);
    return it->second;
}

void StillGrid::Insert(MeshRenderer& renderer) {
    if (renderer.gridCell_ >= 0) {
        return;
    }
    Bounds box = renderer.bounds();
    int index = CellFor(box);
    // Taken after CellFor, which may grow cells_ and move its elements.
    Cell& cell = cells_[index];
    renderer.gridCell_ = index;
    renderer.gridSlot_ = static_cast<int>(cell.members.size());
    // An emptied cell still holds its old box, so the first member replaces it instead of joining
    // it.
    cell.box = cell.members.empty() ? box : BoundsMath::Union(cell.box, box);
    cell.members.push_back(&renderer);
    Block& block = blocks_[cellBlocks_[index]];
    block.box = block.members == 0 ? box : BoundsMath::Union(block.box, box);
    ++block.members;
    ++count_;
}

void StillGrid::Remove(MeshRenderer& renderer) {
    if (renderer.gridCell_ < 0) {
        return;
    }
    Cell& cell = cells_[renderer.gridCell_];
    // The last member fills the gap, so removal shifts nothing. When the renderer is itself the
    // last, its slot is rewritten here and must be reset afterwards.
    MeshRenderer* last = cell.members.back();
    cell.members[renderer.gridSlot_] = last;
    last->gridSlot_ = renderer.gridSlot_;
    cell.members.pop_back();
    // The boxes only shrink when next needed.
    cell.boxDirty = true;
    Block& block = blocks_[cellBlocks_[renderer.gridCell_]];
    --block.members;
    block.boxDirty = true;
    renderer.gridCell_ = -1;
    renderer.gridSlot_ = -1;
    --count_;
}

void StillGrid::Clear() {
    for (Cell& cell : cells_) {
        for (MeshRenderer* r : cell.members) {
            r->gridCell_ = -1;
            r->gridSlot_ = -1;
        }
    }
    cells_.clear();
    cellBlocks_.clear();
    blocks_.clear();
    cellIndex_.clear();
    blockIndex_.clear();
    count_ = 0;
}

void StillGrid::Refresh(Block& block) {
    bool first = true;
    for (int index : block.cells) {
        Cell& cell = cells_[index];
        if (cell.members.empty()) {
            continue;
        }
        if (cell.boxDirty) {
            cell.box = cell.members.front()->bounds();
            for (MeshRenderer* r : cell.members) {
                cell.box = BoundsMath::Union(cell.box, r->bounds());
            }
            cell.boxDirty = false;
        }
        block.box = first ? cell.box : BoundsMath::Union(block.box, cell.box);
        first = false;
    }
    block.boxDirty = false;
}

void StillGrid::CollectInView(const Frustum* frusta, int frustumCount,
                              std::vector<MeshRenderer*>& out) {
    for (Block& block : blocks_) {
        if (block.members == 0) {
            continue;
        }
        if (block.boxDirty) {
            Refresh(block);
        }
        if (!Meets(block.box, frusta, frustumCount)) {
            continue;
        }
        for (int index : block.cells) {
            const Cell& cell = cells_[index];
            // Members are added without a test of their own, so some may lie outside the view.
            if (!cell.members.empty() && Meets(cell.box, frusta, frustumCount)) {
                out.insert(out.end(), cell.members.begin(), cell.members.end());
            }
        }
    }
}

}  // namespace engine
