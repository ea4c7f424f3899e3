// The think pass's small buckets over the world (see spatialgrid.h).
#include <algorithm>
#include <cstdint>

#include "gameplay/spatialgrid.h"

PYM_IntBox SG_FineSpan(const SG_FineGrid& f, const PYM_IntBox& b) {
  auto cell = [&f](int v, int cells) {
    // Floor division, so that boxes left of or above the world land in 0;
    // wide, so that the unbounded box (INT32_MIN) does not overflow.
    const int64_t w = v, size = f.size;
    const int64_t c = w >= 0 ? w / size : -((-w + size - 1) / size);
    return c < 0 ? 0 : (int)std::min<int64_t>(c, cells - 1);
  };
  PYM_IntBox s;
  s.x1 = cell(b.x1, f.columns);
  s.x2 = cell(b.x2, f.columns);
  s.y1 = cell(b.y1, f.rows);
  s.y2 = cell(b.y2, f.rows);
  return s;
}

namespace {

void Insert(SG_FineGrid& f, int index, const PYM_IntBox& bounds, const PYM_IntBox& span) {
  const PYM_IntBox& reg = f.registered[(size_t)index];
  SG_FineEntry e{bounds, index, (uint8_t)reg.x1, (uint8_t)reg.x2, (uint8_t)reg.y1, (uint8_t)reg.y2};
  for (int r = span.y1; r <= span.y2; ++r) {
    for (int c = span.x1; c <= span.x2; ++c) {
      const size_t b = (size_t)r * f.columns + c;
      const int k = f.buckets[b].count++;
      if (k < SG_FINE_INLINE)
        f.buckets[b].entries[k] = e;
      else
        f.overflow[b].push_back(e);
    }
  }
}

// Removes the object's entries, or with bounds given renews them in place.
void Remove(SG_FineGrid& f, int index, const PYM_IntBox& span, const PYM_IntBox* bounds) {
  for (int r = span.y1; r <= span.y2; ++r) {
    for (int c = span.x1; c <= span.x2; ++c) {
      const size_t b = (size_t)r * f.columns + c;
      const int count = f.buckets[b].count;
      for (int k = 0; k < count; ++k) {
        SG_FineEntry& e = f.Entry(b, k);
        if (e.index != index) continue;
        if (bounds) {
          e.bounds = *bounds;
        } else {
          e = f.Entry(b, count - 1);
          if (count - 1 >= SG_FINE_INLINE) f.overflow[b].pop_back();
          f.buckets[b].count--;
        }
        break;
      }
    }
  }
}

// Each object's cells of the 16 by 12 grid; false unless every object sits
// in a whole rectangle of cells and every cell lists its objects ascending.
bool ReadRegistration(const GridCell* grid, int objects, std::vector<PYM_IntBox>* out) {
  out->assign((size_t)objects, PYM_IntBox{1, 1, 0, 0});  // x1 > x2: in no cell
  std::vector<int> cells((size_t)objects, 0);
  for (int r = 0; r < GRID_ROWS; ++r) {
    for (int c = 0; c < GRID_COLUMNS; ++c) {
      int last = -1;
      for (int index : grid[r * GRID_COLUMNS + c].objects) {
        if (index <= last || index >= objects) return false;
        last = index;
        PYM_IntBox& b = (*out)[(size_t)index];
        if (cells[(size_t)index]++ == 0) {
          b = PYM_IntBox{c, r, c, r};
        } else {
          b.x1 = std::min(b.x1, c);
          b.x2 = std::max(b.x2, c);
          b.y1 = std::min(b.y1, r);
          b.y2 = std::max(b.y2, r);
        }
      }
    }
  }
  for (int i = 0; i < objects; ++i) {
    const PYM_IntBox& b = (*out)[(size_t)i];
    if (cells[(size_t)i] && cells[(size_t)i] != (b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1)) return false;
  }
  return true;
}

}  // namespace

void SG_FineBuild(SG_FineGrid& f, const GridCell* grid, const std::vector<SG_ObjectSummary>& s,
                  int worldWidth, int worldHeight) {
  f.ready = false;
  // About 64 units a bucket, at most 256 buckets a side.
  f.size = 64;
  const int longest = std::max(std::max(worldWidth, worldHeight), 1);
  while (longest / f.size > 256) f.size *= 2;
  f.columns = std::max(1, (std::max(worldWidth, 1) + f.size - 1) / f.size);
  f.rows = std::max(1, (std::max(worldHeight, 1) + f.size - 1) / f.size);
  f.buckets.resize((size_t)f.columns * f.rows);
  f.overflow.resize(f.buckets.size());
  for (size_t b = 0; b < f.buckets.size(); ++b) {
    if (f.buckets[b].count > SG_FINE_INLINE) f.overflow[b].clear();
    f.buckets[b].count = 0;
  }
  if (!ReadRegistration(grid, (int)s.size(), &f.registered)) return;
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    std::vector<SG_FineEntry>& list = f.cells[cell];
    list.clear();
    for (int index : grid[cell].objects) {
      const PYM_IntBox& reg = f.registered[(size_t)index];
      list.push_back(SG_FineEntry{s[(size_t)index].bounds, index, (uint8_t)reg.x1, (uint8_t)reg.x2,
                                  (uint8_t)reg.y1, (uint8_t)reg.y2});
    }
  }
  f.spans.resize(s.size());
  f.bounds.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    f.bounds[i] = s[i].bounds;
    f.spans[i] = SG_FineSpan(f, s[i].bounds);
    // An object in no cell of the grid is never met by a test: no entry.
    if (f.registered[i].x1 > f.registered[i].x2) continue;
    Insert(f, (int)i, s[i].bounds, f.spans[i]);
  }
  f.ready = true;
}

void SG_FineMove(SG_FineGrid& f, int index, const PYM_IntBox& bounds) {
  if (!f.ready || index < 0 || index >= (int)f.spans.size()) return;
  const PYM_IntBox& reg = f.registered[(size_t)index];
  if (reg.x1 > reg.x2) return;
  PYM_IntBox& was = f.bounds[(size_t)index];
  if (bounds.x1 == was.x1 && bounds.x2 == was.x2 && bounds.y1 == was.y1 && bounds.y2 == was.y2)
    return;  // it did not move
  was = bounds;
  for (int r = reg.y1; r <= reg.y2; ++r) {
    for (int c = reg.x1; c <= reg.x2; ++c) {
      // Each cell lists its objects ascending.
      std::vector<SG_FineEntry>& list = f.cells[r * GRID_COLUMNS + c];
      auto at = std::lower_bound(list.begin(), list.end(), index,
                                 [](const SG_FineEntry& e, int i) { return e.index < i; });
      if (at != list.end() && at->index == index) at->bounds = bounds;
    }
  }
  PYM_IntBox span = SG_FineSpan(f, bounds);
  PYM_IntBox& old = f.spans[(size_t)index];
  if (span.x1 == old.x1 && span.x2 == old.x2 && span.y1 == old.y1 && span.y2 == old.y2) {
    Remove(f, index, old, &bounds);
    return;
  }
  Remove(f, index, old, nullptr);
  Insert(f, index, bounds, span);
  old = span;
}
