#pragma once
namespace engine {
// Registers the animation and effect components with the data template loader (as defaults, so
// they survive ComponentRegistry::Reset). Names and fields, as in "components": [{"type": ...}]:
//   "LineRenderer": positions [[x, y(, z)], ...], useWorldSpace, loop, startWidth, endWidth,
//       startColor, endColor, texture (sprite path), textureMode "Stretch" | "Tile",
//       numCornerVertices, numCapVertices, sortingOrder, sortingLayer
//   "TrailRenderer": time, minVertexDistance, emitting, useUnscaledTime, and the line's style fields
//   "ParticleSystem": duration, loop, playOnAwake, startDelay, startLifetime, startSpeed, startSize,
//       startRotation, startAngularVelocity (a number or [min, max]), startColor, startColor2,
//       randomStartColor, gravityModifier, drag, simulationSpace "Local" | "World", simulationSpeed,
//       useUnscaledTime, maxParticles, stopAction "None" | "Disable" | "Destroy", randomSeed,
//       rateOverTime, bursts [{"time", "count": n or [min, max], "cycles", "interval"}],
//       shape "Point" | "Circle" | "Cone", radius, coneAngle, arc, colorOverLifetime, colorFrom,
//       colorTo, sizeOverLifetime, sizeFrom, sizeTo, sprite, sortingOrder, sortingLayer
//   "Animator": clips (a clip file: every clip a state), defaultState, transitions
//       [[from or "", trigger, to], ...], exits [[state, next], ...], speed, skin, useUnscaledTime
//   "SkeletonAnimation" and "SkeletonGraphic": skeletonData (a clip file), initialSkinName,
//       animationName, loop, timeScale, useUnscaledTime
//   "SpriteShatter": fragmentCount, pattern "Voronoi" | "Radial", seed, impulse, impulseSpread, spin,
//       mass, gravityScale, lifetime, fadeTime, fragmentLayer, fragmentTag, destroyObject
void RegisterEffectComponentTypes();
}  // namespace engine
