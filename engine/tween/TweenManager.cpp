/*
 * Owns all tweens in a table of slots, steps them each frame and ends them. Create puts a node
 * into a slot and lists it in active_; Update steps the listed root tweens, while nested ones are
 * moved by their sequence. Every ending goes through Release, which makes the handles stale at
 * once but parks the node in released_ until the outermost Busy scope closes. That lets a callback
 * end the very tween that is calling it, and it means Release must run inside a Busy scope.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/tween/RevealText.hpp"
#include "engine/tween/SequenceNode.hpp"

namespace engine {

// Marks a call into the manager; released tweens are freed when the outermost one returns.
class TweenManager::Busy {
 public:
  explicit Busy(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  ~Busy() {
    // An inner scope only counts down: a Kill from a callback during Update takes busy_ from 1 to
    // 2 and back, and frees nothing.
    if (--manager_.busy_ > 0) return;
    // Moved out first: a callback's captures may call back into the manager as they die.
    auto released = std::move(manager_.released_);
    // The nodes die at the closing brace, after this line, so anything their destructors release
    // in turn is not wiped here.
    manager_.released_.clear();
  }

 private:
  TweenManager& manager_;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Main() {
  static TweenManager manager;
  return manager;
}

TweenNode* TweenManager::Find(TweenId id) const {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // If slot 3 held generation 1 and was released, it is now at 2, so an old id {3, 1} finds
  // nothing even when a new tween lives there.
  return slot.generation == id.generation ? slot.node.get() : nullptr;
}

TweenId TweenManager::Create(std::unique_ptr<TweenNode> node) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  node->id = {index, slot.generation};
  // Slots are reused, so an index says nothing about age; the serial records the creation order
  // that Claim and Collect rely on.
  node->serial = ++serial_;
  slot.node = std::move(node);
  const TweenId id{index, slot.generation};
  // Made during Update: appended past the entries that Update is walking, so it waits a frame.
  active_.push_back(id);
  return id;
}

// Ends a node, and a sequence's children with it, without running any tween callback. The
// reference stays valid afterwards, because the node only moves to released_.
void TweenManager::Release(TweenNode& node) {
  if (node.killed) return;
  // Set before anything else, so that code still working on this node can see it and stop, as the
  // sequence does after each child step.
  node.killed = true;
  if (node.IsSequence()) {
    for (TweenId child : static_cast<SequenceNode&>(node).Children()) {
      if (TweenNode* n = Find(child)) Release(*n);
    }
  }
  Slot& slot = slots_[node.id.index];
  // Generation 0 stands for no tween, so a counter that wraps skips it.
  if (++slot.generation == 0) slot.generation = 1;
  released_.push_back(std::move(slot.node));
  freeSlots_.push_back(node.id.index);
}

Tween TweenManager::Add(std::unique_ptr<TweenDriver> driver, float duration) {
  return Tween(this, Create(std::make_unique<TweenNode>(*this, std::move(driver), duration)));
}

Tween TweenManager::Rotate(std::function<float()> get, std::function<void(const float&)> set, float endDegrees,
                           float duration, AngleMode mode) {
  // The driver calls this with the start value it has read, so the arc is measured from the angle
  // at the tween's start, not at this call.
  auto resolve = [mode](const float& from, const float& to) { return ResolveAngle(from, to, mode); };
  return Add(std::make_unique<ValueDriver<float>>(std::move(get), std::move(set), endDegrees, resolve), duration);
}

Tween TweenManager::Rotate(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 endDegrees,
                           float duration, AngleMode mode) {
  auto resolve = [mode](const Vec3& from, const Vec3& to) { return ResolveAngles(from, to, mode); };
  return Add(std::make_unique<ValueDriver<Vec3>>(std::move(get), std::move(set), endDegrees, resolve), duration);
}

Tween TweenManager::Counter(float from, float to, float duration, std::function<void(int)> show) {
  // Shared by the getter and the setter, since the counter has no outside variable to animate.
  struct State {
    float value;
    long shown;
    bool any = false;
  };
  auto state = std::make_shared<State>(State{from, 0});
  return To<float>([state] { return state->value; },
                   [state, show = std::move(show)](const float& v) {
                     state->value = v;
                     // Only changes are passed on, so a text is not rebuilt every frame.
                     const long rounded = std::lround(v);
                     // The first value passes even if it rounds to the initial 0. Counting up from
                     // 0, 0.2 shows 0, 0.4 shows nothing new and 0.5 shows 1.
                     if (state->any && rounded == state->shown) return;
                     state->any = true;
                     state->shown = rounded;
                     if (show) show(static_cast<int>(rounded));
                   },
                   to, duration);
}

Tween TweenManager::Text(std::string from, std::string to, float duration, std::function<void(const std::string&)> show,
                         std::function<int(int)> randomIndex, std::string scrambleChars) {
  // What is animated is the progress from 0 to 1, so the ease shapes the pace of the reveal. With
  // an overshooting ease, the whole text appears as soon as the value reaches 1.
  auto progress = std::make_shared<float>(0.f);
  return To<float>([progress] { return *progress; },
                   [progress, from = std::move(from), to = std::move(to), show = std::move(show),
                    randomIndex = std::move(randomIndex), chars = std::move(scrambleChars)](const float& t) {
                     *progress = t;
                     if (show) show(RevealText(from, to, t, randomIndex, chars));
                   },
                   1.f, duration);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
  // Without a driver the node only keeps time, and the action runs as its completion callback.
  return Add(nullptr, seconds).OnComplete(std::move(callback));
}

TweenSequence TweenManager::Sequence() { return TweenSequence(this, Create(std::make_unique<SequenceNode>(*this))); }

void TweenManager::Update(float scaledDt, float unscaledDt) {
  if (updating_) {
    Log::Warning("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  Busy busy(*this);
  // Clears the flag on every way out, an exception from a callback included; otherwise all later
  // updates would be ignored.
  struct Updating {
    bool& flag;
    explicit Updating(bool& f) : flag(f) { flag = true; }
    ~Updating() { flag = false; }
  } updating(updating_);

  const std::size_t count = active_.size();
  // Walks by index because a callback that creates a tween may make active_ reallocate, which
  // would invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    TweenNode* node = Find(active_[i]);
    if (!node || node->nested) continue;
    // Comes before the pause check, so a paused tween whose owner has gone is released too.
    if (!node->Alive()) {
      Release(*node);
      continue;
    }
    if (node->paused) continue;
    const double dt = std::max(0.f, node->independentOfTimeScale ? unscaledDt : scaledDt);
    // With no time to add, a started tween is skipped, but one that has not started still goes
    // through GoTo.
    if (dt == 0 && node->started) continue;
    node->GoTo(node->time + dt);
    // The node is still in memory even if a callback has killed it, and Release then returns at
    // once.
    if (node->completed) Release(*node);
  }
  // Release leaves active_ alone, so ended ids are dropped here, along with tweens that have since
  // been nested and are driven by their sequence.
  std::erase_if(active_, [this](TweenId id) {
    const TweenNode* node = Find(id);
    return !node || node->nested;
  });
}

bool TweenManager::Finish(TweenNode& node, bool complete) {
  if (node.killed) return false;
  // A tween whose owner has gone is not run to its end, as that would write through the owner's
  // setter. Callbacks may release the node during the run; the Release below then does nothing.
  if (complete && node.Alive()) node.RunToEnd();
  Release(node);
  return true;
}

TweenId TweenManager::RootOf(const TweenNode& node) const {
  const TweenNode* n = &node;
  while (n->nested) {
    const TweenNode* up = Find(n->parent);
    if (!up) break;
    n = up;
  }
  return n->id;
}

// Ends the older tweens that write the same parts of the same target. With channels 3, a rival
// with channels 1 shares a bit and ends, while channels 1 and 2 coexist. Tweens under the same
// root are spared. A rival nested in another sequence ends alone, and that sequence passes over
// it.
void TweenManager::Claim(TweenNode& node) {
  if (!node.target || node.channels == 0) return;
  Busy busy(*this);
  const TweenId root = RootOf(node);
  const std::vector<TweenNode*> rivals = Collect([&](const TweenNode& n) {
    return &n != &node && n.serial < node.serial && n.target == node.target && (n.channels & node.channels) != 0 &&
           !n.completed && !(RootOf(n) == root);
  });
  for (TweenNode* n : rivals) Release(*n);
}

// Returns raw pointers in creation order. A caller that runs callbacks while walking them needs a
// Busy scope, or the nodes could be freed midway.
template <class Match>
std::vector<TweenNode*> TweenManager::Collect(Match match) const {
  std::vector<TweenNode*> found;
  for (const Slot& slot : slots_) {
    if (slot.node && !slot.node->killed && match(*slot.node)) found.push_back(slot.node.get());
  }
  std::sort(found.begin(), found.end(), [](const TweenNode* a, const TweenNode* b) { return a->serial < b->serial; });
  return found;
}

bool TweenManager::Kill(Tween tween, bool complete) {
  if (tween.manager() != this) return false;
  Busy busy(*this);
  TweenNode* node = Find(tween.id());
  return node && Finish(*node, complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  Busy busy(*this);
  int killed = 0;
  // Nodes stay in memory while busy, so the list survives callbacks that kill some of them.
  for (TweenNode* node : Collect([target](const TweenNode& n) { return n.target == target; })) {
    // Finish answers false for a node that an earlier step already ended, such as a child of a
    // killed sequence, so it is not counted twice.
    if (Finish(*node, complete)) ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  int killed = 0;
  // Takes only the roots, because a sequence releases its children; the count is therefore of
  // roots.
  for (TweenNode* node : Collect([](const TweenNode& n) { return !n.nested; })) {
    if (Finish(*node, complete)) ++killed;
  }
  return killed;
}

void TweenManager::Pause(Tween tween) {
  // A nested tween has no pause of its own: its sequence decides when it moves.
  if (TweenNode* node = tween.manager() == this ? Find(tween.id()) : nullptr; node && !node->nested)
    node->paused = true;
}

void TweenManager::Play(Tween tween) {
  if (TweenNode* node = tween.manager() == this ? Find(tween.id()) : nullptr; node && !node->nested)
    node->paused = false;
}

int TweenManager::PauseTarget(const void* target) {
  int count = 0;
  for (TweenNode* node : Collect([target](const TweenNode& n) { return target && n.target == target && !n.nested; })) {
    node->paused = true;
    ++count;
  }
  return count;
}

int TweenManager::PlayTarget(const void* target) {
  int count = 0;
  for (TweenNode* node : Collect([target](const TweenNode& n) { return target && n.target == target && !n.nested; })) {
    node->paused = false;
    ++count;
  }
  return count;
}

bool TweenManager::IsActive(Tween tween) const {
  const TweenNode* node = tween.manager() == this ? Find(tween.id()) : nullptr;
  // A completed nested tween still counts, since its sequence may play it back or rewind it for
  // another loop.
  return node && !node->killed && (node->nested || !node->completed);
}

bool TweenManager::IsPlaying(Tween tween) const {
  const TweenNode* node = tween.manager() == this ? Find(tween.id()) : nullptr;
  // Climbs to the root, and a paused or completed sequence at any level makes the answer false.
  while (node && !node->killed && !node->completed && !node->paused) {
    if (!node->nested) return true;
    node = Find(node->parent);
  }
  return false;
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  // Nested and paused tweens count here as well.
  return std::any_of(slots_.begin(), slots_.end(), [target](const Slot& slot) {
    return slot.node && !slot.node->killed && !slot.node->completed && slot.node->target == target;
  });
}

// A sequence counts as one, whatever it holds.
int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) {
    return slot.node && !slot.node->killed && !slot.node->nested;
  }));
}

}  // namespace engine
