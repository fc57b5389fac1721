#include "engine/core/Sequence.hpp"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

struct Entry {
  unsigned long long id = 0;
  const Behaviour* owner = nullptr;
  std::weak_ptr<LifeToken> ownerLife;
  bool owned = false;
  Sequence::Handle handle;
  unsigned long long parent = 0;  // the sequence that awaits this one
  bool running = false;           // inside resume(): must not be destroyed now
  bool killed = false;
};

struct Runner {
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<unsigned long long, Entry*> byId;
  unsigned long long nextId = 1;
  // The entry being resumed, so that awaiting a child knows its parent.
  Entry* current = nullptr;
  // Set by Sequence::await_suspend while the child is not yet registered.
  Sequence pendingChild;
};

Runner& R() {
  static Runner r;
  return r;
}

void DestroyEntry(Entry& e) {
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

void Kill(Entry& e) {
  if (e.killed) return;
  e.killed = true;
  // A parent waiting on it is not resumed; stopping the parent stops the child too.
  for (auto& other : R().entries)
    if (other->parent == e.id) Kill(*other);
  if (!e.running) DestroyEntry(e);
}

bool OwnerGone(const Entry& e) { return e.owned && e.ownerLife.expired(); }

void Resume(Entry& e);

Entry& Register(const Behaviour* owner, Sequence::Handle h, unsigned long long parent) {
  auto& r = R();
  auto entry = std::make_unique<Entry>();
  entry->id = r.nextId++;
  entry->owner = owner;
  entry->owned = owner != nullptr;
  if (owner) entry->ownerLife = owner->life();
  entry->handle = h;
  entry->parent = parent;
  Entry& ref = *entry;
  r.byId[ref.id] = &ref;
  r.entries.push_back(std::move(entry));
  return ref;
}

void FinishChild(unsigned long long childId) {
  // Wake the parent that awaited this child: it continues in the same tick.
  for (std::size_t i = 0; i < R().entries.size(); ++i) {
    Entry& p = *R().entries[i];
    if (!p.killed && p.handle && !p.handle.done() && p.handle.promise().wait.kind == WaitState::Kind::Child &&
        p.handle.promise().wait.child == childId) {
      Resume(p);
      return;
    }
  }
}

void Resume(Entry& e) {
  auto& r = R();
  Entry* saved = r.current;
  r.current = &e;
  e.running = true;
  e.handle.resume();
  e.running = false;
  r.current = saved;
  if (e.killed) {
    // Stopped while it ran (it switched off or destroyed its own object): a sub-sequence it went on
    // to await must not be picked up by the next sequence that suspends.
    r.pendingChild = Sequence{};
    DestroyEntry(e);
    return;
  }
  if (r.pendingChild.valid()) {
    // The sequence awaits a child: start the child now, under the same owner.
    Sequence::Handle ch = r.pendingChild.Release();
    Entry& child = Register(e.owner, ch, e.id);
    child.ownerLife = e.ownerLife;
    child.owned = e.owned;
    e.handle.promise().wait.kind = WaitState::Kind::Child;
    e.handle.promise().wait.child = child.id;
    Resume(child);
    return;
  }
  if (e.handle.done()) {
    unsigned long long id = e.id;
    DestroyEntry(e);
    e.killed = true;
    FinishChild(id);
  }
}

bool Ready(const WaitState& w, Sequences::Phase phase) {
  using K = WaitState::Kind;
  switch (w.kind) {
    case K::NextFrame:
      return phase == Sequences::Phase::Update && Time::frameCount() > w.frameStamp;
    // A wait always lasts into a later frame, even a wait of zero seconds.
    case K::Seconds:
      return phase == Sequences::Phase::Update && Time::frameCount() > w.frameStamp &&
             Time::timeAsDouble() >= w.until - 1e-9;
    case K::RealSeconds:
      return phase == Sequences::Phase::Update && Time::frameCount() > w.frameStamp &&
             Time::unscaledTimeAsDouble() >= w.until - 1e-9;
    case K::Frames:
      return phase == Sequences::Phase::Update && Time::frameCount() - w.frameStamp >= w.frames;
    case K::EndOfFrame:
      return phase == Sequences::Phase::EndOfFrame;
    case K::FixedStep:
      return phase == Sequences::Phase::FixedStep;
    case K::Until:
      return phase == Sequences::Phase::Update && w.predicate && w.predicate();
    case K::Child:
      return false;
  }
  return false;
}

WaitState& StateOf(Sequence::Handle h) { return h.promise().wait; }

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("Sequence stopped by an exception: ") + ex.what());
  } catch (...) {
    Log::Error("Sequence stopped by an unknown exception");
  }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

void Sequence::await_suspend(std::coroutine_handle<promise_type>) {
  // The runner picks the child up as soon as the parent has suspended.
  R().pendingChild = Sequence(Release());
}

void Wait::await_suspend(Sequence::Handle h) const {
  auto& w = StateOf(h);
  w.kind = WaitState::Kind::Seconds;
  w.until = Time::timeAsDouble() + seconds;
  w.frameStamp = Time::frameCount();
}
void WaitRealtime::await_suspend(Sequence::Handle h) const {
  auto& w = StateOf(h);
  w.kind = WaitState::Kind::RealSeconds;
  w.until = Time::unscaledTimeAsDouble() + seconds;
  w.frameStamp = Time::frameCount();
}
void NextFrame::await_suspend(Sequence::Handle h) const {
  auto& w = StateOf(h);
  w.kind = WaitState::Kind::NextFrame;
  w.frameStamp = Time::frameCount();
}
void WaitFrames::await_suspend(Sequence::Handle h) const {
  auto& w = StateOf(h);
  w.kind = WaitState::Kind::Frames;
  w.frames = frames;
  w.frameStamp = Time::frameCount();
}
void EndOfFrame::await_suspend(Sequence::Handle h) const { StateOf(h).kind = WaitState::Kind::EndOfFrame; }
void FixedStep::await_suspend(Sequence::Handle h) const { StateOf(h).kind = WaitState::Kind::FixedStep; }
void WaitUntil::await_suspend(Sequence::Handle h) const {
  auto& w = StateOf(h);
  w.kind = WaitState::Kind::Until;
  w.predicate = predicate;
}

bool SequenceHandle::running() const { return Sequences::Running(id_); }

SequenceHandle Sequences::Start(Behaviour* owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  Entry& e = Register(owner, sequence.Release(), 0);
  unsigned long long id = e.id;
  Resume(e);
  return SequenceHandle(id);
}

void Sequences::Stop(unsigned long long id) {
  auto it = R().byId.find(id);
  if (it != R().byId.end()) Kill(*it->second);
}

void Sequences::StopOwner(const Behaviour* owner) {
  for (std::size_t i = 0; i < R().entries.size(); ++i) {
    Entry& e = *R().entries[i];
    if (e.owner == owner && !e.killed) Kill(e);
  }
}

bool Sequences::Running(unsigned long long id) {
  auto it = R().byId.find(id);
  return it != R().byId.end() && !it->second->killed && it->second->handle && !it->second->handle.done();
}

void Sequences::Tick(Phase phase) {
  auto& r = R();
  // Entries added while ticking wait for the next tick.
  std::size_t count = r.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *r.entries[i];
    if (e.killed || !e.handle || e.handle.done()) continue;
    if (OwnerGone(e)) {
      Kill(e);
      continue;
    }
    if (Ready(e.handle.promise().wait, phase)) Resume(e);
  }
  // Drop the finished ones.
  auto& v = r.entries;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const std::unique_ptr<Entry>& e) {
                           if (!e->killed || e->running) return false;
                           r.byId.erase(e->id);
                           return true;
                         }),
          v.end());
}

std::size_t Sequences::Count() {
  std::size_t n = 0;
  for (auto& e : R().entries)
    if (!e->killed) ++n;
  return n;
}

void Sequences::Clear() {
  for (auto& e : R().entries) DestroyEntry(*e);
  R().entries.clear();
  R().byId.clear();
}

}  // namespace engine
