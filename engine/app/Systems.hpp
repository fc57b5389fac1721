#pragma once
// The engine's systems hooked into the frame loop: pointer events, physics, tweens, layout, audio.
namespace engine {

void InstallDefaultSystems(bool audioDevice);
// Everything static back to a fresh start (scenes, sequences, tweens, input, clock, physics); for tests.
void ResetEngineState();

}  // namespace engine
