#pragma once
// The engine's systems hooked into the frame loop: pointer events, physics, tweens, layout, audio.
namespace engine {

void InstallDefaultSystems(bool audioDevice);
// Everything static back to a fresh start (scenes, sequences, tweens, input, clock, physics), as
// a headless run starts: the millisecond clock follows the frames. For tests and tools.
void ResetEngineState();

}  // namespace engine
