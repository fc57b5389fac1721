#pragma once
// Plays the block-fit game as a finger does: shapes pressed in their slots and dragged with real
// pointer events to the squares the rules class chose. Frames are stepped by the caller's `frames`.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/BoardGeometry.hpp"

namespace blockfittest {

using Quorvale::BlockFit::Anchor;
using Quorvale::BlockFit::BlockBoard;
using Quorvale::BlockFit::BoardManager;
using Quorvale::BlockFit::Placement;
using Quorvale::BlockFit::Shape;
using Quorvale::BlockFit::ShapeData;
using Quorvale::BlockFit::Square;

struct Drop {
  Shape* shape = nullptr;
  Anchor at;
};

class BlockFitDriver {
 public:
  explicit BlockFitDriver(std::function<void(int)> frames) : frames_(std::move(frames)) {}

  static BoardManager& Board() {
    BoardManager* bm = BoardManager::Instance();
    EXPECT_NE(bm, nullptr);
    return *bm;
  }
  // The shapes of the deal still waiting in their slots.
  static std::vector<Shape*> Waiting() {
    std::vector<Shape*> out;
    for (auto& s : Board().inventoryStored->listShapesCurrent)
      if (s && s->object().activeInHierarchy() && !s->isRelease) out.push_back(s.get());
    return out;
  }

  // The screen point (pixels, y up) of a point of the board's space.
  static engine::Vec2 BoardToScreen(Quorvale::BlockFit::Point p) {
    return Board().transform().TransformPoint({p.x, p.y});
  }
  // Where the finger goes so that the shape, held above it, sits at `a`.
  static engine::Vec2 FingerFor(const ShapeData& s, Anchor a) {
    auto g = Board().geometry();
    for (int k = 0; k < s.H; ++k)
      for (int l = 0; l < s.W; ++l)
        if (s.At(k, l)) {
          auto sq = g.SquareCentre({a.left + l, a.top - k});
          auto t = g.TileInShape(l, k, s.W, s.H);
          return BoardToScreen({sq.x - t.x, sq.y - t.y - Shape::kLift});
        }
    return {};
  }

  // Presses the shape in its slot, drags it to `finger` over `steps` frames and releases there.
  void DragTo(Shape& shape, engine::Vec2 finger, int steps = 16) {
    engine::Vec3 c = shape.transform().position();
    engine::Vec2 from{c.x, c.y};
    engine::Input::InjectPress(from);
    frames_(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectMove(engine::Vec2::Lerp(from, finger, static_cast<float>(i) / static_cast<float>(steps)));
      frames_(1);
    }
    frames_(2);  // the pick-up's scale has run its 0.2 s
    engine::Input::InjectRelease(finger);
    frames_(1);
  }
  void DropAt(Shape& shape, Anchor a) { DragTo(shape, FingerFor(shape.shapeData, a)); }

  // Every place every waiting shape fits, on a copy of the rules' board.
  static std::vector<Drop> AllDrops() {
    std::vector<Drop> out;
    const BlockBoard& b = Board().board;
    for (Shape* s : Waiting())
      for (int top = BlockBoard::kH - 1; top >= 0; --top)
        for (int left = 0; left < BlockBoard::kW; ++left)
          if (b.Fits(s->shapeData, {top, left})) out.push_back({s, {top, left}});
    return out;
  }
  static Placement Try(const Drop& d) {
    BlockBoard copy = Board().board;
    return copy.Place(d.shape->shapeData, d.at);
  }

  // A drop that clears at least one row and one column at once, built towards through drops the
  // rules class scores: a crossing now, else a drop after which another waiting shape makes one, else
  // shapes into the emptiest square's row and column, lines cleared and tight packing. The drops are
  // made through the real drag; answers the crossing drop's placement.
  std::optional<Placement> PlayToACrossing(int maxDrops) {
    std::optional<Square> cross;
    for (int n = 0; n < maxDrops; ++n) {
      std::vector<Drop> drops = AllDrops();
      if (drops.empty()) return std::nullopt;
      for (const Drop& d : drops) {
        Placement p = Try(d);
        if (!p.rows.empty() && !p.columns.empty()) {
          scoreBeforeLastDrop = Board().SCORE();
          DropAt(*d.shape, d.at);
          frames_(20);
          return p;
        }
      }
      // The crossing square stays free until the drop that completes both of its lines.
      if (!cross || Board().board.Taken(*cross)) cross = BestCrossing();
      const Drop* best = nullptr;
      int bestScore = -1000000;
      for (const Drop& d : drops) {
        BlockBoard after = Board().board;
        Placement p = after.Place(d.shape->shapeData, d.at);
        ClearAll(after, p);
        int score = p.points * 3 + Packing(Board().board, d) * 4;
        for (Square s : p.squares) {
          if (s == *cross) score -= 100000;
          if ((s.x == cross->x) != (s.y == cross->y)) score += 60;
        }
        if (MakesCrossingNext(after, d.shape)) score += 5000;
        if (score > bestScore) bestScore = score, best = &d;
      }
      DropAt(*best->shape, best->at);
      frames_(20);  // any clearing has run
    }
    return std::nullopt;
  }

  // Fills the board, clearing as few lines as possible, until no dealt shape fits; answers the drops.
  // The last drop waits until the end checks of the earlier ones have run, so that the end's timing
  // counts from it alone.
  int FillUntilNothingFits(int maxDrops) {
    for (int n = 0; n < maxDrops; ++n) {
      std::vector<Drop> drops = AllDrops();
      if (drops.empty()) return n;
      const Drop* best = &drops.front();
      for (const Drop& d : drops)
        if (Try(d).points == 0) {
          best = &d;
          break;
        }
      if (EndsTheGame(*best)) frames_(135);
      DropAt(*best->shape, best->at);
      frames_(20);
    }
    return -1;
  }

  // Whether nothing will fit once the drop and its clearing are done: neither the deal's other
  // shapes nor, when it is the deal's last, anything of the catalogue.
  static bool EndsTheGame(const Drop& d) {
    BlockBoard after = Board().board;
    ClearAll(after, after.Place(d.shape->shapeData, d.at));
    std::vector<Shape*> others;
    for (Shape* s : Waiting())
      if (s != d.shape) others.push_back(s);
    if (others.empty()) {
      for (const ShapeData& s : Board().storedShape.datas)
        if (after.CanPlace(s)) return false;
      return true;
    }
    for (Shape* s : others)
      if (after.CanPlace(s->shapeData)) return false;
    return true;
  }

  int scoreBeforeLastDrop = 0;

 private:
  static void ClearAll(BlockBoard& b, const Placement& p) {
    for (int x : p.columns)
      for (Square s : BlockBoard::ColumnSquares(x)) b.ClearStep(s);
    for (int y : p.rows)
      for (Square s : BlockBoard::RowSquares(y)) b.ClearStep(s);
  }
  // Taken or edge neighbours of the squares a drop covers: tight drops leave room for the next.
  static int Packing(const BlockBoard& b, const Drop& d) {
    int n = 0;
    for (Square s : BlockBoard::Cover(d.shape->shapeData, d.at))
      for (Square o : {Square{s.x + 1, s.y}, Square{s.x - 1, s.y}, Square{s.x, s.y + 1}, Square{s.x, s.y - 1}})
        n += !b.Inside(o) || b.Taken(o) ? 1 : 0;
    return n;
  }
  // Whether another waiting shape then clears a row and a column together.
  static bool MakesCrossingNext(const BlockBoard& after, const Shape* used) {
    for (Shape* s : Waiting()) {
      if (s == used) continue;
      for (int top = BlockBoard::kH - 1; top >= 0; --top)
        for (int left = 0; left < BlockBoard::kW; ++left)
          if (after.Fits(s->shapeData, {top, left})) {
            BlockBoard b = after;
            Placement p = b.Place(s->shapeData, {top, left});
            if (!p.rows.empty() && !p.columns.empty()) return true;
          }
    }
    return false;
  }
  // The empty square whose row and column hold the most tiles.
  static Square BestCrossing() {
    const BlockBoard& b = Board().board;
    Square best{0, 0};
    int most = -1;
    for (int y = 0; y < BlockBoard::kH; ++y)
      for (int x = 0; x < BlockBoard::kW; ++x) {
        if (b.Taken({x, y})) continue;
        int n = 0;
        for (int i = 0; i < BlockBoard::kW; ++i) n += b.Taken({i, y}) + b.Taken({x, i});
        if (n > most) most = n, best = {x, y};
      }
    return best;
  }
  std::function<void(int)> frames_;
};

}  // namespace blockfittest
