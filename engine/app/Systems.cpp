/*
 * Ties the engine's subsystems to named points of the frame loop, and separately puts their static
 * state back to a fresh start. InstallDefaultSystems replaces the hooks, so input, physics,
 * tweens, layout, sound and capture are each driven by the loop. ResetEngineState installs no
 * hooks and does not start Audio, so a run that needs them calls InstallDefaultSystems as well.
 */
#include "engine/app/Systems.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/SaveStatus.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/frame/FrameCapture.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/fx/EffectComponentTypes.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PointerPicker2D.hpp"
#include "engine/physics/VisibilityTracker.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderComponentTypes.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {

void InstallDefaultSystems(bool audioDevice) {
  // Without this, a second install would add every system again and run it twice a frame.
  FrameLoop::ClearHooks();
  // The answer can be ignored: without a device, Audio times its voices by the frame clock.
  Audio::Init(audioDevice);
  RegisterRenderComponentTypes();
  RegisterEffectComponentTypes();
  TemplateLoader::Install();
  FrameLoop::AddHook(FramePoint::AfterInput, "events", [](float) { EventSystem::Process(); });
  // World objects under the finger, unless the interface is on top.
  FrameLoop::AddHook(FramePoint::AfterInput, "pick", [](float) {
    Camera* cam = Camera::main();
    // Picking needs a camera to turn screen positions into world ones, so a frame without one
    // skips it.
    if (!cam) return;
    PointerPicker2D::Pointer p{Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false};
    PointerPicker2D::Process(
        p, [cam](Vec2 s) { return cam->ScreenToWorldPoint(s); }, [] { return EventSystem::IsPointerOverGameObject(); });
  });
  // The only hook that uses the time it is handed; the tweens read theirs from Time.
  FrameLoop::AddHook(FramePoint::PhysicsStep, "physics", [](float dt) { Physics2D::Simulate(dt); });
  FrameLoop::AddHook(FramePoint::AfterUpdate, "tweens",
                     [](float) { TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  FrameLoop::AddHook(FramePoint::BeforeRender, "layout", [](float) {
    Camera::FollowScreen();
    UILayout::Apply();
  });
  FrameLoop::AddHook(FramePoint::AfterRender, "visibility",
                     [](float) { VisibilityTracker::Process(RenderSystem::CameraWorldRects()); });
  // Volume and mute fields changed earlier in the frame reach the playing voices here.
  FrameLoop::AddHook(FramePoint::EndOfFrame, "audio", [](float) { Audio::Update(); });
  FrameLoop::AddHook(FramePoint::EndOfFrame, "capture", [](float) { FrameCapture::Process(); });
}

void ResetEngineState() {
  // Scenes go first, so that anything their teardown still starts or queues is cleared by the
  // calls after it.
  SceneManager::UnloadAll();
  Sequences::Clear();
  TweenManager::Main().KillAll();
  Input::Reset();
  EventSystem::Reset();
  MainThread::Clear();
  Time::Reset();
  // Fresh state is a headless run's: wall-clock animations follow the frames.
  Clock::FollowFrames(true);
  FrameLoop::ResetAccumulator();
  Physics2D::Reset();
  PointerPicker2D::Reset();
  FrameCapture::Reset();
  Permissions::Reset();
  Gallery::Reset();
  SaveStatus::ForgetFiles();
  ShareTargets::Reset();
  ShareSheet::ResetFiles();
  CameraCapture::Reset();
  ImagePicker::Reset();
}

}  // namespace engine
