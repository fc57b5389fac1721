/*
 * Forwards the chained calls on a handle to the node behind it. Every call looks the node up again
 * by id, so a handle whose tween is gone does nothing or answers zero or false, and the chain
 * still goes on. Plain options are written straight into the node, while pausing, playing, killing
 * and the activity queries go through the manager. Sequence calls additionally check that the node
 * really is a sequence.
 */
#include "engine/tween/Tween.hpp"

#include "engine/tween/SequenceNode.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

// The pointer is for immediate use only: a callback run in between may end the tween and free the
// node.
template <class Self>
TweenNode* TweenHandle<Self>::node() const {
  return manager_ ? manager_->Find(id_) : nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  return manager_ && manager_->IsActive(Tween(manager_, id_));
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  return manager_ && manager_->IsPlaying(Tween(manager_, id_));
}

template <class Self>
bool TweenHandle<Self>::IsStarted() const {
  const TweenNode* n = node();
  return n && n->started;
}

template <class Self>
float TweenHandle<Self>::Elapsed() const {
  const TweenNode* n = node();
  return n ? static_cast<float>(n->time) : 0.f;
}

template <class Self>
float TweenHandle<Self>::Duration() const {
  const TweenNode* n = node();
  return n ? static_cast<float>(n->TotalDuration()) : 0.f;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
  const TweenNode* n = node();
  return n ? n->completedLoops : 0;
}

// Has no check for a started tween, unlike the delay and the loops, so the ease can be replaced
// while the tween runs.
template <class Self>
Self TweenHandle<Self>::SetEase(Ease ease) const {
  if (TweenNode* n = node()) n->ease = ease;
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetDelay(float seconds) const {
  // A nested tween is refused because its sequence has already computed the item's begin and end
  // times from the delay. Negative delays become 0.
  if (TweenNode* n = node(); n && !n->started && !n->nested) n->delay = seconds > 0 ? seconds : 0;
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetLoops(int loops, LoopType type) const {
  // The total duration depends on the loops, so they are fixed at the same moments as the delay.
  if (TweenNode* n = node(); n && !n->started && !n->nested) {
    n->loops = loops;
    n->loopType = type;
  }
  return self();
}

template <class Self>
Self TweenHandle<Self>::OnStart(std::function<void()> callback) const {
  if (TweenNode* n = node()) n->onStart = std::move(callback);
  return self();
}

template <class Self>
Self TweenHandle<Self>::OnUpdate(std::function<void()> callback) const {
  if (TweenNode* n = node()) n->onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self TweenHandle<Self>::OnStepComplete(std::function<void()> callback) const {
  if (TweenNode* n = node()) n->onStepComplete = std::move(callback);
  return self();
}

template <class Self>
Self TweenHandle<Self>::OnComplete(std::function<void()> callback) const {
  // Replaces the earlier callback instead of adding one. A delayed call keeps its action here, so
  // setting this on one discards that action.
  if (TweenNode* n = node()) n->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetTarget(const void* key) const {
  if (TweenNode* n = node()) n->target = key;
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetChannels(std::uint32_t channels) const {
  if (TweenNode* n = node()) n->channels = channels;
  return self();
}

template <class Self>
Self TweenHandle<Self>::BindLife(std::weak_ptr<void> life) const {
  // Adds to the tokens already bound, so a tween can depend on several owners at once.
  if (TweenNode* n = node()) n->lives.push_back(std::move(life));
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetUpdate(bool independentOfTimeScale) const {
  if (TweenNode* n = node()) n->independentOfTimeScale = independentOfTimeScale;
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetRelative(bool relative) const {
  // Delayed calls and sequences have no driver, so for them this does nothing.
  if (TweenNode* n = node(); n && n->driver && !n->started) n->driver->SetRelative(relative);
  return self();
}

template <class Self>
Self TweenHandle<Self>::From(bool relative, bool applyNow) const {
  // MakeFrom calls the getter at once, and with applyNow the setter too, hence the check that the
  // bound owners still live. Only a BindLife placed earlier in the chain counts for it.
  if (TweenNode* n = node(); n && n->driver && !n->started && n->Alive()) n->driver->MakeFrom(relative, applyNow);
  return self();
}

template <class Self>
void TweenHandle<Self>::Pause() const {
  if (manager_) manager_->Pause(Tween(manager_, id_));
}

template <class Self>
void TweenHandle<Self>::Play() const {
  if (manager_) manager_->Play(Tween(manager_, id_));
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) const {
  if (manager_) manager_->Kill(Tween(manager_, id_), complete);
}

// The member bodies are in this source file, so both handle types are instantiated here for other
// files to link against.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

// Null for a tween that has ended as well as for a node that is no sequence; the building calls
// below then leave everything unchanged.
SequenceNode* TweenSequence::sequence() const {
  TweenNode* n = node();
  return n && n->IsSequence() ? static_cast<SequenceNode*>(n) : nullptr;
}

// An id means something only within its own manager: another one may hold an unrelated tween with
// the same index and generation. Hence the manager comparison here and in Join and Insert.
TweenSequence TweenSequence::Append(Tween tween) const {
  if (SequenceNode* s = sequence(); s && tween.manager() == manager_) s->Append(tween.id());
  return *this;
}

TweenSequence TweenSequence::Join(Tween tween) const {
  if (SequenceNode* s = sequence(); s && tween.manager() == manager_) s->Join(tween.id());
  return *this;
}

TweenSequence TweenSequence::Insert(float seconds, Tween tween) const {
  if (SequenceNode* s = sequence(); s && tween.manager() == manager_) s->Insert(seconds, tween.id());
  return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
  if (SequenceNode* s = sequence()) s->AppendInterval(seconds);
  return *this;
}

TweenSequence TweenSequence::PrependInterval(float seconds) const {
  if (SequenceNode* s = sequence()) s->PrependInterval(seconds);
  return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
  if (SequenceNode* s = sequence()) s->AppendCallback(std::move(callback));
  return *this;
}

TweenSequence TweenSequence::InsertCallback(float seconds, std::function<void()> callback) const {
  if (SequenceNode* s = sequence()) s->InsertCallback(seconds, std::move(callback));
  return *this;
}

}  // namespace engine
