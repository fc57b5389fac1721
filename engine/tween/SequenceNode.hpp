#pragma once
// A timeline of tweens and callbacks placed at times. Nested tweens start (and read their start
// values) when the timeline reaches them; a large step is cut at every start, end and callback
// on the way, so events fire in timeline order and leftover time carries into the next item.
#include <vector>

#include "engine/tween/TweenNode.hpp"

namespace engine {

class SequenceNode final : public TweenNode {
 public:
  explicit SequenceNode(TweenManager& manager) : TweenNode(manager, nullptr, 0) {}

  bool IsSequence() const override { return true; }
  void Rewind() override;

  // Building, only before the sequence starts. Each answers false (and changes nothing) when
  // the tween cannot be nested: unknown, already started, already nested or an ancestor.
  bool Append(TweenId child);
  bool Join(TweenId child);
  bool Insert(double at, TweenId child);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  bool AppendCallback(Callback callback);
  bool InsertCallback(double at, Callback callback);

  // The nested tweens, for killing them with the sequence.
  std::vector<TweenId> Children() const;

 protected:
  void Capture() override;
  void Render(int loop, double position) override;
  void BeginLoop(int loop) override;

 private:
  struct Item {
    double start = 0;
    double end = 0;
    double begins = 0;  // start plus the nested tween's own delay
    TweenId child;      // none for a callback
    Callback callback;
    bool fired = false;
  };

  bool CanBuild() const;
  bool Place(double at, TweenId child);
  void AdvanceForward(double position);
  void ShowForwardAt(double position);
  void ShowBackwardAt(double position);
  void RewindItems();

  std::vector<Item> items_;
  double lastInsert_ = 0;  // where the last appended or inserted item began; Join goes there
  double cursor_ = 0;      // the timeline position last shown
};

}  // namespace engine
