/*
 * Gives components readable type names and keeps a behaviour's callbacks paired as it is switched
 * on, off or destroyed. SetEnabled and EndRun share onEnableCalled_, so OnDisable runs only after
 * an OnEnable. Sequences are started with the behaviour as owner, which lets EndRun and the
 * destructor stop them together.
 */
#include "engine/core/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Logs and dumps show the class name without its namespaces.
  auto pos = name.rfind("::");
  return pos == std::string::npos ? name : name.substr(pos + 2);
}

Behaviour::~Behaviour() {
  if (hearsVisibility_) --visibilityListeners_;
  Sequences::StopOwner(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Noted even when no callback follows, as on an object that is inactive or outside a scene.
  SceneObject::NoteTreeChange();
  if (!owner_ || destroyed()) return;
  SceneObject& o = object();
  if (!o.scene() || !o.activeInHierarchy()) return;
  if (enabled && awoken_ && !onEnableCalled_) {
    // Set before the call, so that an OnEnable which disables its own behaviour still gets its
    // OnDisable.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!enabled && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

void Behaviour::EndRun(bool destroyed) {
  Sequences::StopOwner(this);
  if (onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
  if (destroyed && awoken_) OnDestroy();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed() && owner_ && object().scene() && object().activeInHierarchy();
}

SequenceHandle Behaviour::Run(Sequence sequence) {
  // A behaviour that is merely disabled may still start a sequence; a refused one yields an empty
  // handle.
  if (!owner_ || !object().activeInHierarchy() || destroyed()) {
    Log::Warning("Sequence not started: " + TypeName() + " is on an inactive object");
    return {};
  }
  return Sequences::Start(this, std::move(sequence));
}

void Behaviour::Stop(const SequenceHandle& handle) { Sequences::Stop(handle.id()); }
void Behaviour::StopAllSequences() { Sequences::StopOwner(this); }

}  // namespace engine
