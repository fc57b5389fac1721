#pragma once
// The player's stroke as drawn: a view of the board's rules, one line position per cell of their
// stroke, drawn again whenever it changes. And the hint: the solution traced by a looping finger,
// its line drawn once at one point per 0.3 s.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/ui/Button.hpp"
#include "games/dotpath/Position.hpp"
#include "games/dotpath/rules/FindPath.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace Trazel {

class Board;
class GameManager;

class Line : public engine::SingletonComponent<Line, engine::LatestOnWake> {
 public:
  static inline engine::Event<> delete_;  // raised and heard by nothing

  engine::LineRenderer* lrHint = nullptr;
  engine::LineRenderer* lrMain = nullptr;
  Board* board = nullptr;
  std::vector<engine::Vec3> path;  // the hint path: world positions of dots 1..N
  engine::Vec3 delta{};
  engine::SceneObject* fingerHand = nullptr;
  GameManager* game = nullptr;
  // Opens the offer of coins for a hint the player cannot pay (the template wires the interface's dialog).
  std::function<void()> openHintOffer;

  void Init();
  // The board has laid a level out: the hint path of its numbered dots, the stroke drawn at the
  // start, and on level 2 the hint that starts by itself.
  void LaidOut();
  // The finger is held over a dot: once the board is laid out, a dot other than the stroke's end
  // is offered to AddNewPoint.
  void HeldOver(const Position& po, const std::function<void()>& callback);
  void RemoveAll();
  void PushPathHint(engine::Vec3 point);
  void ResetLine();
  // Stops a running hint and puts its finger away; the hint line stays drawn.
  void StopHint();
  bool isHinted() const;
  void StartHintLine();
  void AddNewPoint(const Position& po, const std::function<void()>& callback);
  void DeletePointsFormAPoint(const Position& po, const std::function<void()>& callback);
  // The stroke's cells, the start first.
  const std::vector<Cell>& list() const;

  // Facilities the play does not call.
  bool isAccepted(const std::vector<std::vector<int>>& m);
  void setHintPath(std::vector<engine::Vec3> hint) { path = std::move(hint); }
  void AddFirstPoint(const Position& po, const std::function<void()>& callback);

  void Start() override;
  static void ResetStatics();

 private:
  engine::Sequence startHint();
  void RedrawStroke();
};

}  // namespace Trazel
