// The animation and effect components as level templates name them, with their fields.
#include "engine/fx/EffectComponentTypes.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateContext.hpp"
#include "engine/fx/SpriteShatter.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

// A range is a number or [min, max].
template <>
struct FieldCodec<MinMax> {
  // An empty string means success and a non-empty one is the error text. `out` is assigned only
  // once every number has been read, so a refused value leaves the component's own default in
  // place.
  static std::string Read(const Json& j, MinMax& out, TemplateContext&) {
    float a = 0, b = 0;
    if (j.is_number()) {
      std::string e = codec::ReadFloat(j, a);
      if (e.empty()) out = MinMax(a);
      return e;
    }
    // The pair is passed on in the order written: [10, 20] gives MinMax(10, 20). An array of
    // another length, or one holding something other than numbers, falls through to the error at
    // the end.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
      std::string e = codec::ReadFloat(j[0], a);
      if (e.empty()) e = codec::ReadFloat(j[1], b);
      if (e.empty()) out = MinMax(a, b);
      return e;
    }
    return "expected a number or [min, max], got " + TemplateContext::KindOf(j);
  }
};

namespace {

// A value inside a member struct or a base class, which Field cannot point at.
template <class T, class V, class Get>
void Nested(ComponentType<T>& type, const std::string& name, Get get) {
  // `get` is copied into the handler and run on the component being filled, so the codec writes
  // straight into that component. V has to be named by the caller, since it cannot be deduced from
  // `get`.
  type.Custom(name, [get](T& c, const Json& j, TemplateContext& ctx) { return FieldCodec<V>::Read(j, get(c), ctx); });
}

// Needs a T whose sorting members come from Renderable. The order is plain data, while the layer
// is given by name and so goes through the setter.
template <class T>
void Sorting(ComponentType<T>& type) {
  // The `-> int&` matters here and in the lambdas below: without it the lambda would return a
  // copy, which the codec cannot write through.
  Nested<T, int>(type, "sortingOrder", [](T& r) -> int& { return r.sortingOrder; });
  type.Setter("sortingLayer", &Renderable::SetSortingLayerName);
}

// Serves the types that keep a `style` struct, LineRenderer and TrailRenderer, so that both accept
// the same names in a template. It ends by adding the sorting fields, so callers must not add
// those again.
template <class T>
void Style(ComponentType<T>& type) {
  Nested<T, float>(type, "startWidth", [](T& r) -> float& { return r.style.startWidth; });
  Nested<T, float>(type, "endWidth", [](T& r) -> float& { return r.style.endWidth; });
  Nested<T, Color>(type, "startColor", [](T& r) -> Color& { return r.style.startColor; });
  Nested<T, Color>(type, "endColor", [](T& r) -> Color& { return r.style.endColor; });
  Nested<T, LineTextureMode>(type, "textureMode", [](T& r) -> LineTextureMode& { return r.style.textureMode; });
  Nested<T, int>(type, "numCornerVertices", [](T& r) -> int& { return r.style.numCornerVertices; });
  Nested<T, int>(type, "numCapVertices", [](T& r) -> int& { return r.style.numCapVertices; });
  // The template holds a path but the style holds a loaded sprite, so this needs its own handler
  // instead of Nested.
  type.Custom("texture", [](T& r, const Json& j, TemplateContext&) -> std::string {
    if (!j.is_string()) return "expected a sprite path";
    r.style.texture = Sprites::Load(j.get<std::string>());
    return "";
  });
  Sorting(type);
}

using Pairs = std::vector<std::vector<std::string>>;

// The custom handlers follow the codec rule: they return an empty string on success and the
// message to report otherwise.
void RegisterAnimation() {
  auto animator = ComponentRegistry::Register<Animator>("Animator");
  animator.Field("speed", &Animator::speed)
      .Field("skin", &Animator::skin)
      .Field("useUnscaledTime", &Animator::useUnscaledTime)
      .Custom("clips",
              [](Animator& a, const Json& j, TemplateContext&) -> std::string {
                // The type is tested first because `get<std::string>` throws on other JSON types,
                // while errors here are meant to come back as text.
                if (!j.is_string()) return "expected a clip file path";
                return a.LoadStates(j.get<std::string>()) ? "" : "unusable clip file " + j.get<std::string>();
              })
      .Setter("defaultState", &Animator::SetDefaultState)
      .Custom("transitions",
              [](Animator& a, const Json& j, TemplateContext& ctx) -> std::string {
                Pairs rows;
                // The whole list is decoded before the first transition is added, so a value of
                // the wrong type changes nothing. A row of the wrong length is found later, when
                // the rows before it have already been added.
                if (std::string e = FieldCodec<Pairs>::Read(j, rows, ctx); !e.empty()) return e;
                for (auto& r : rows) {
                  // For example ["idle", "hit", "hurt"] goes from idle to hurt on the trigger hit.
                  if (r.size() != 3) return "each transition is [from, trigger, to]";
                  a.AddTransition(r[0], r[1], r[2]);
                }
                return "";
              })
      .Custom("exits", [](Animator& a, const Json& j, TemplateContext& ctx) -> std::string {
        Pairs rows;
        if (std::string e = FieldCodec<Pairs>::Read(j, rows, ctx); !e.empty()) return e;
        for (auto& r : rows) {
          // The state being left must already be known to the animator, so "clips" has to be
          // applied before "exits". The next state is not checked here, nor are the states named
          // in transitions.
          if (r.size() != 2 || !a.HasState(r[0])) return "each exit is [state, next state] of a known state";
          a.SetExitState(r[0], r[1]);
        }
        return "";
      });

  // Both names create the same class with the same fields, so a template may use either.
  for (const char* name : {"SkeletonAnimation", "SkeletonGraphic"}) {
    // Some names differ from their members: "animationName" fills startingAnimation and "loop"
    // fills startingLoop. Renaming a member is harmless to templates, but changing the string is
    // not.
    ComponentRegistry::Register<SkeletonAnimation>(name)
        .Custom("skeletonData",
                [](SkeletonAnimation& s, const Json& j, TemplateContext&) -> std::string {
                  if (!j.is_string()) return "expected a clip file path";
                  return s.LoadSkeletonData(j.get<std::string>(), false) ? "" : "unusable clip file";
                })
        .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
        .Field("animationName", &SkeletonAnimation::startingAnimation)
        .Field("loop", &SkeletonAnimation::startingLoop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime);
  }
}

// A particle system's "bursts": [{"time": 0, "count": 20 or [10, 20], "cycles": 1, "interval": 0.1}, ...]
std::string ReadBursts(ParticleSystem& p, const Json& j, TemplateContext& ctx) {
  // Tested before the list is cleared, so a value that is not a list leaves the existing bursts
  // alone.
  if (!j.is_array()) return "expected a list of bursts";
  // The template's list replaces the bursts instead of adding to them. An error in a later entry
  // leaves the entries read before it.
  p.bursts.clear();
  for (auto& b : j) {
    if (!b.is_object()) return "each burst is an object";
    ParticleBurst burst;
    try {
      // A missing key takes the value given here. ReadNumberOr reports a bad number by throwing,
      // which the catch below turns into the returned text that the loader expects.
      burst.time = ReadNumberOr(b, "time", 0.f);
      burst.cycles = ReadNumberOr(b, "cycles", 1);
      burst.interval = ReadNumberOr(b, "interval", 0.01f);
    } catch (const JsonNumberError& e) {
      return e.what();
    }
    // Used when the burst names no count.
    MinMax count(10);
    if (b.contains("count"))
      if (std::string e = FieldCodec<MinMax>::Read(b["count"], count, ctx); !e.empty()) return "count: " + e;
    // The cast drops the fraction, so a count of [1.5, 3.9] becomes 1 to 3.
    burst.minCount = static_cast<int>(count.min);
    burst.maxCount = static_cast<int>(count.max);
    p.bursts.push_back(burst);
  }
  return "";
}

void RegisterRenderers() {
  // These strings are what "textureMode" may hold in a template; Style adds that field for lines
  // and trails below.
  ComponentRegistry::RegisterEnum<LineTextureMode>(
      {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});
  // Kept in a variable because Style takes the type by non-const reference and adds more fields to
  // it after this chain.
  auto line = ComponentRegistry::Register<LineRenderer>("LineRenderer");
  line.Setter("positions", &LineRenderer::SetPositions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
  Style(line);

  auto trail = ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
  trail.Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("useUnscaledTime", &TrailRenderer::useUnscaledTime);
  Style(trail);

  // The enum tables give the template spellings for the "shape", "simulationSpace" and
  // "stopAction" fields below.
  ComponentRegistry::RegisterEnum<ParticleShape>(
      {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}});
  ComponentRegistry::RegisterEnum<ParticleSimulationSpace>(
      {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
  ComponentRegistry::RegisterEnum<ParticleStopAction>({{"None", ParticleStopAction::None},
                                                       {"Disable", ParticleStopAction::Disable},
                                                       {"Destroy", ParticleStopAction::Destroy}});
  using P = ParticleSystem;
  auto ps = ComponentRegistry::Register<P>("ParticleSystem");
  // Members that are a MinMax go through the codec at the top, so they take a number or a pair.
  // The sprite and the bursts need more than an assignment and have their own handlers.
  ps.Field("duration", &P::duration)
      .Field("loop", &P::loop)
      .Field("playOnAwake", &P::playOnAwake)
      .Field("startDelay", &P::startDelay)
      .Field("startLifetime", &P::startLifetime)
      .Field("startSpeed", &P::startSpeed)
      .Field("startSize", &P::startSize)
      .Field("startRotation", &P::startRotation)
      .Field("startAngularVelocity", &P::startAngularVelocity)
      .Field("startColor", &P::startColor)
      .Field("startColor2", &P::startColor2)
      .Field("randomStartColor", &P::randomStartColor)
      .Field("gravityModifier", &P::gravityModifier)
      .Field("drag", &P::drag)
      .Field("simulationSpace", &P::simulationSpace)
      .Field("simulationSpeed", &P::simulationSpeed)
      .Field("useUnscaledTime", &P::useUnscaledTime)
      .Field("maxParticles", &P::maxParticles)
      .Field("stopAction", &P::stopAction)
      .Field("randomSeed", &P::randomSeed)
      .Field("rateOverTime", &P::rateOverTime)
      .Field("shape", &P::shape)
      .Field("radius", &P::radius)
      .Field("coneAngle", &P::coneAngle)
      .Field("arc", &P::arc)
      .Field("colorOverLifetime", &P::colorOverLifetime)
      .Field("colorFrom", &P::colorFrom)
      .Field("colorTo", &P::colorTo)
      .Field("sizeOverLifetime", &P::sizeOverLifetime)
      .Field("sizeFrom", &P::sizeFrom)
      .Field("sizeTo", &P::sizeTo)
      .Setter("sprite", &P::SetSprite)
      .Custom("bursts", &ReadBursts);
  // Only the sorting fields are shared with the lines; a particle system gets none of the style
  // fields.
  Sorting(ps);
}

// These values are read when SpriteShatter::Explode runs; setting them shatters nothing. A seed of
// 0 draws a random one, and a negative fragmentLayer or an empty fragmentTag takes the layer or
// tag of the shattered object.
void RegisterShatter() {
  ComponentRegistry::RegisterEnum<ShatterPattern>(
      {{"Voronoi", ShatterPattern::Voronoi}, {"Radial", ShatterPattern::Radial}});
  using S = SpriteShatter;
  ComponentRegistry::Register<S>("SpriteShatter")
      .Field("fragmentCount", &S::fragmentCount)
      .Field("pattern", &S::pattern)
      .Field("seed", &S::seed)
      .Field("impulse", &S::impulse)
      .Field("impulseSpread", &S::impulseSpread)
      .Field("spin", &S::spin)
      .Field("mass", &S::mass)
      .Field("gravityScale", &S::gravityScale)
      .Field("lifetime", &S::lifetime)
      .Field("fadeTime", &S::fadeTime)
      .Field("fragmentLayer", &S::fragmentLayer)
      .Field("fragmentTag", &S::fragmentTag)
      .Field("destroyObject", &S::destroyObject);
}

}  // namespace

void RegisterEffectComponentTypes() {
  // Handed over as a function so that the registry can repeat it after a Reset. It captures
  // nothing, so it can be called at any later time.
  ComponentRegistry::AddDefaults([] {
    RegisterAnimation();
    RegisterRenderers();
    RegisterShatter();
  });
}

}  // namespace engine
