#pragma once
// A notice at the top of the screen that stays while the player's progress is not being saved: a
// write to the data folder failed (kept and retried), no store could be opened, or another hub holds
// this player's data (asked for again each second). It follows engine::SaveStatus and goes away once everything is
// saved again.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SaveStatus.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale {

// The first notice to wake is the one; none until it has been created.
class SaveNotice : public engine::SingletonComponent<SaveNotice, engine::KeepFirst> {
 public:
  engine::SceneObject* panel = nullptr;  // shown while something is not saved
  engine::Text* noticeText = nullptr;

  // What the notice says in each state; empty while everything is saved.
  static std::string TextFor(engine::SaveStatus::State state);

  // The notice on a top canvas of its own, kept across scene loads.
  static SaveNotice& CreatePersistent();
  // The notice under an interface parent.
  static SaveNotice& Build(engine::SceneObject& parent);

  // How many times it came up: once for each stretch of unsaved progress, however many writes fail.
  int timesRaised() const { return raised_; }
  bool showing() const;

  void Awake() override;
  void Update() override;

 private:
  void Follow();
  engine::SaveStatus::State state_ = engine::SaveStatus::State::Saving;
  int raised_ = 0;
  float sinceAsked_ = 0;  // seconds since the store was last asked to take the folder
};

}  // namespace Quorvale
