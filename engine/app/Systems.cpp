#include "engine/app/Systems.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/physics/VisibilityTracker.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {

void InstallDefaultSystems(bool audioDevice) {
  FrameLoop::ClearHooks();
  Audio::Init(audioDevice);
  FrameLoop::AddHook(FramePoint::AfterInput, "events", [](float) { EventSystem::Process(); });
  FrameLoop::AddHook(FramePoint::PhysicsStep, "physics", [](float dt) { Physics2D::Simulate(dt); });
  FrameLoop::AddHook(FramePoint::AfterUpdate, "tweens",
                     [](float) { TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  FrameLoop::AddHook(FramePoint::BeforeRender, "layout", [](float) { UILayout::Apply(); });
  FrameLoop::AddHook(FramePoint::AfterRender, "visibility",
                     [](float) { VisibilityTracker::Process(RenderSystem::CameraWorldRects()); });
  FrameLoop::AddHook(FramePoint::EndOfFrame, "audio", [](float) { Audio::Update(); });
}

void ResetEngineState() {
  SceneManager::UnloadAll();
  Sequences::Clear();
  TweenManager::Main().KillAll();
  Input::Reset();
  EventSystem::Reset();
  MainThread::Clear();
  Time::Reset();
  FrameLoop::ResetAccumulator();
  Physics2D::Reset();
}

}  // namespace engine
