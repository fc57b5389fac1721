#include "engine/tween/SequenceNode.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

bool SequenceNode::CanBuild() const {
  if (killed) return false;
  if (started || nested) {
    // A nested sequence's length is fixed in its parent's timeline.
    Log::Warning("Tween sequence: items can only be added before the sequence starts or is nested");
    return false;
  }
  return true;
}

bool SequenceNode::Place(double at, TweenId childId) {
  if (!CanBuild()) return false;
  TweenNode* child = manager.Find(childId);
  if (!child || child == this || child->nested || child->started || child->time > 0) {
    Log::Warning("Tween sequence: a tween can be nested once, before it starts");
    return false;
  }
  for (const TweenNode* up = this; up; up = up->nested ? manager.Find(up->parent) : nullptr) {
    if (up == child) return false;  // would contain itself
  }
  child->nested = true;
  child->parent = id;
  at = std::max(0.0, at);
  Item item;
  item.start = at;
  item.begins = at + child->delay;
  item.end = at + child->TotalDuration();
  item.child = childId;
  items_.push_back(std::move(item));
  lastInsert_ = at;
  duration = std::max(duration, items_.back().end);
  return true;
}

bool SequenceNode::Append(TweenId child) { return Place(duration, child); }

bool SequenceNode::Join(TweenId child) { return Place(lastInsert_, child); }

bool SequenceNode::Insert(double at, TweenId child) { return Place(at, child); }

bool SequenceNode::AppendInterval(double seconds) {
  if (!CanBuild()) return false;
  lastInsert_ = duration;
  duration += std::max(0.0, seconds);
  return true;
}

bool SequenceNode::PrependInterval(double seconds) {
  if (!CanBuild()) return false;
  seconds = std::max(0.0, seconds);
  for (Item& item : items_) {
    item.start += seconds;
    item.begins += seconds;
    item.end += seconds;
  }
  lastInsert_ += seconds;
  duration += seconds;
  return true;
}

bool SequenceNode::AppendCallback(Callback callback) { return InsertCallback(duration, std::move(callback)); }

bool SequenceNode::InsertCallback(double at, Callback callback) {
  if (!CanBuild()) return false;
  Item item;
  item.start = item.begins = item.end = std::max(0.0, at);
  item.callback = std::move(callback);
  lastInsert_ = item.start;
  duration = std::max(duration, item.start);
  items_.push_back(std::move(item));
  return true;
}

std::vector<TweenId> SequenceNode::Children() const {
  std::vector<TweenId> ids;
  for (const Item& item : items_) {
    if (item.child.generation != 0) ids.push_back(item.child);
  }
  return ids;
}

void SequenceNode::Capture() {
  // Items at the same time keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  cursor_ = 0;
}

void SequenceNode::Render(int loop, double position) {
  const double at = IsBackwardLoop(loop) ? duration - position : position;
  if (at >= cursor_) {
    AdvanceForward(at);
  } else {
    ShowBackwardAt(at);
  }
}

void SequenceNode::AdvanceForward(double position) {
  // Stop at every start, end and callback between here and there, so that a tween which
  // starts later reads its start value after the earlier ones have written theirs.
  for (;;) {
    double next = position;
    for (const Item& item : items_) {
      for (double t : {item.start, item.begins, item.end}) {
        if (t > cursor_ + kTweenTimeEpsilon && t < next - kTweenTimeEpsilon) next = t;
      }
    }
    ShowForwardAt(next);
    if (killed) return;
    cursor_ = next;
    if (next >= position) return;
  }
}

void SequenceNode::ShowForwardAt(double position) {
  for (Item& item : items_) {
    if (item.start > position + kTweenTimeEpsilon) break;  // sorted: nothing later is reached
    if (item.child.generation == 0) {
      if (item.fired) continue;
      item.fired = true;
      if (!Fire(item.callback)) return;
      continue;
    }
    TweenNode* child = manager.Find(item.child);
    if (!child || child->completed) continue;
    const double local = position - item.start;
    if (child->started && local <= child->time) continue;
    child->GoTo(local);
    if (killed) return;
  }
}

void SequenceNode::ShowBackwardAt(double position) {
  // Latest first, so that where two tweens share a value the earlier one's value stays.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->child.generation == 0) {
      if (it->start > position + kTweenTimeEpsilon) it->fired = false;
      continue;
    }
    TweenNode* child = manager.Find(it->child);
    if (!child || !child->started) continue;
    const double local = std::max(0.0, position - it->start);
    if (local >= child->time) continue;
    child->GoTo(local);
    if (killed) return;
  }
  cursor_ = position;
}

void SequenceNode::BeginLoop(int) {
  // Yoyo plays the next loop back from where this one ended; the others start over.
  if (loopType != LoopType::Yoyo) RewindItems();
}

void SequenceNode::Rewind() {
  time = 0;
  completedLoops = 0;
  completed = false;
  RewindItems();
}

void SequenceNode::RewindItems() {
  // Latest first, as when playing back: the earliest tween's start value is the one left.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    it->fired = false;
    if (it->child.generation == 0) continue;
    if (TweenNode* child = manager.Find(it->child)) child->Rewind();
  }
  cursor_ = 0;
}

}  // namespace engine
