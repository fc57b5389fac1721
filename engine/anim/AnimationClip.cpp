/*
 * Turns clip-file JSON into AnimationClip objects and answers questions of time about them. Load
 * looks in a program-wide cache, reads the text and passes it to Parse, which fills each clip
 * through ReadClip and, below it, ReadFrames and the builders Curve and Event. The Read helpers
 * return an error text, empty on success, and the first such text makes Parse drop the whole set.
 * During playback, length, FrameAt and Evaluate count on a positive frame rate and on keys sorted
 * by time.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::optional<AnimProperty> PropertyByName(const std::string& name) {
  static const std::map<std::string, AnimProperty> names{
      {"x", AnimProperty::PositionX},   {"y", AnimProperty::PositionY},   {"rotation", AnimProperty::Rotation},
      {"scaleX", AnimProperty::ScaleX}, {"scaleY", AnimProperty::ScaleY}, {"scale", AnimProperty::Scale},
      {"r", AnimProperty::ColorR},      {"g", AnimProperty::ColorG},      {"b", AnimProperty::ColorB},
      {"alpha", AnimProperty::Alpha}};
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Appends to clip.frames and returns an error text, empty on success. The pattern "a_{i}" with
// count 3 and start 2 gives a_2, a_3 and a_4.
std::string ReadFrames(const Json& j, AnimationClip& clip) {
  if (j.is_array()) {
    for (auto& f : j) {
      if (!f.is_string()) return "frames: expected sprite paths";
      clip.frames.push_back(f.get<std::string>());
    }
    return "";
  }
  if (!j.is_object() || !j.contains("pattern") || !j["pattern"].is_string())
    return "frames: expected a list or a pattern";
  std::string pattern = j["pattern"].get<std::string>();
  int count = 0, start = 0;
  try {
    count = ReadNumberOr(j, "count", 0);
    start = ReadNumberOr(j, "start", 0);
  } catch (const JsonNumberError& e) {
    return std::string("frames: ") + e.what();
  }
  if (count <= 0) return "frames: the pattern needs a positive count";
  // Searched once, since each round starts from a fresh copy of the pattern. Only the first {i} is
  // replaced, and a pattern without one yields the same path count times.
  auto at = pattern.find("{i}");
  for (int i = 0; i < count; ++i) {
    std::string p = pattern;
    if (at != std::string::npos) p.replace(at, 3, std::to_string(start + i));
    clip.frames.push_back(p);
  }
  return "";
}

std::string ReadClip(const std::string& name, const Json& j, float defaultFps, AnimationClip& clip) {
  if (!j.is_object()) return "expected an object";
  clip.name = name;
  try {
    clip.frameRate = ReadNumberOr(j, "fps", defaultFps);
  } catch (const JsonNumberError& e) {
    return e.what();
  }
  // The frame timing divides by this rate. The check also covers the default, so a file-wide fps
  // of 0 fails at a clip that sets no rate of its own.
  if (clip.frameRate <= 0) return "fps must be above 0";
  clip.loop = j.value("loop", false);
  if (j.contains("length")) {
    auto length = NumberAs<float>(j["length"]);
    if (!length || *length <= 0) return "length must be a positive number";
    clip.fixedLength = *length;
  }
  if (j.contains("frames"))
    if (std::string e = ReadFrames(j["frames"], clip); !e.empty()) return e;
  if (j.contains("events")) {
    for (auto& e : j["events"]) {
      if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) return "events: each needs a method";
      auto time = e.contains("time") ? NumberAs<float>(e["time"]) : std::optional<float>(0.f);
      if (!time) return "events: time must be a finite number";
      clip.Event(*time, e["method"].get<std::string>(), e.value("argument", std::string{}));
    }
  }
  if (j.contains("curves")) {
    for (auto& c : j["curves"]) {
      auto prop = c.is_object() && c.contains("property") && c["property"].is_string()
                      ? PropertyByName(c["property"].get<std::string>())
                      : std::nullopt;
      if (!prop) return "curves: unknown property";
      std::vector<Keyframe> keys;
      // Without keys the track is still added, with an empty curve that Evaluate reads as 0.
      for (auto& k : c.value("keys", Json::array())) {
        if (!k.is_array() || k.size() != 2 || !NumberAs<float>(k[0]) || !NumberAs<float>(k[1]))
          return "curves: keys are [time, value] pairs of finite numbers";
        keys.push_back({*NumberAs<float>(k[0]), *NumberAs<float>(k[1])});
      }
      clip.Curve(*prop, std::move(keys), c.value("path", std::string{}));
    }
  }
  return "";
}

std::map<std::string, std::shared_ptr<const AnimationClipSet>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimationClipSet>> cache;
  return cache;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave a time strictly between the first and last key, so the search yields
  // neither begin nor end and it - 1 is valid. With keys (0, 1) and (0.5, 2), time 0.125 lies a
  // quarter of the way and gives 1.25.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  return span <= 0 ? b.value : Lerp(a.value, b.value, (time - a.time) / span);
}

float AnimationClip::length() const {
  // A fixed length wins even when a curve or an event lies beyond it; Animator then stops at that
  // length and does not fire the later events.
  if (fixedLength) return *fixedLength;
  float len = frames.empty() ? 0.f : static_cast<float>(frames.size()) / frameRate;
  for (auto& t : tracks) len = std::max(len, t.curve.endTime());
  for (auto& e : events) len = std::max(len, e.time);
  return len;
}

int AnimationClip::FrameAt(float time) const {
  if (frames.empty()) return -1;
  const int n = static_cast<int>(frames.size());
  // Eight frames over a fixed length of 4 seconds last 0.5 each, so time 1.2 falls on frame 2.
  float perFrame = fixedLength ? *fixedLength / static_cast<float>(n) : 1.f / frameRate;
  // A hair of slack so that times written as frame / rate land on that frame.
  int i = static_cast<int>(std::floor(time / perFrame + 1e-3f));
  // A time equal to the length computes to n, one past the end, and is held on the last frame; a
  // negative time shows the first.
  return std::clamp(i, 0, n - 1);
}

std::string ApplySkin(const std::string& path, const std::string& skin) {
  std::string out = path;
  // The search resumes after the inserted name, so a skin whose own name holds {skin} cannot make
  // the loop endless.
  for (auto at = out.find("{skin}"); at != std::string::npos; at = out.find("{skin}", at + skin.size()))
    out.replace(at, 6, skin);
  return out;
}

std::string AnimationClip::FramePath(int index, const std::string& skin) const {
  if (index < 0 || index >= static_cast<int>(frames.size())) return "";
  return ApplySkin(frames[static_cast<std::size_t>(index)], skin);
}

AnimationClip& AnimationClip::Frames(std::vector<std::string> paths, float fps) {
  frames = std::move(paths);
  frameRate = fps > 0 ? fps : frameRate;
  return *this;
}

AnimationClip& AnimationClip::Curve(AnimProperty property, std::vector<Keyframe> keys, std::string path) {
  // Evaluate uses a binary search and endTime reads the last key, so both need rising times.
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), property, {std::move(keys)}});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string method, std::string argument) {
  events.push_back({time, std::move(method), std::move(argument)});
  // Events at the same time keep the order they were added in, and so they fire in that order.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return *this;
}

const AnimationClip* AnimationClipSet::Find(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.get();
}

// Hands out the set's own clip, not a copy: a change made through it reaches every user of that
// set.
std::shared_ptr<AnimationClip> AnimationClipSet::FindShared(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

std::shared_ptr<AnimationClipSet> AnimationClipSet::Parse(const std::string& text, const std::string& label,
                                                          std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationClipSet> {
    if (error) *error = label + ": " + why;
    return nullptr;
  };
  Json j = engine::ParseJsonOrDiscarded<Json>(text);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto set = std::make_shared<AnimationClipSet>();
  set->path = label;
  auto fps = j.contains("fps") ? NumberAs<float>(j["fps"]) : std::optional<float>(30.f);
  if (!fps) return fail("\"fps\" is not a finite number");
  if (j.contains("skins"))
    for (auto& s : j["skins"])
      if (s.is_string()) set->skins.push_back(s.get<std::string>());
  if (!j.contains("clips") || !j["clips"].is_object()) return fail("no \"clips\" object");
  for (auto& [name, value] : j["clips"].items()) {
    auto clip = std::make_shared<AnimationClip>();
    if (std::string e = ReadClip(name, value, *fps, *clip); !e.empty()) return fail("clip \"" + name + "\": " + e);
    // The map sorts clips by name; clipOrder keeps the order of the file, which ordered_json
    // preserves. Animator::AddStates relies on it to make the first written clip the default
    // state.
    set->clips[name] = clip;
    set->clipOrder.push_back(name);
  }
  set->setupFrame = j.value("setup", std::string{});
  if (set->setupFrame.empty() && !set->clipOrder.empty()) {
    // First as written, not by name. If that clip has no frames the set-up sprite stays empty, and
    // later clips are not tried.
    const AnimationClip& first = *set->clips[set->clipOrder.front()];
    if (!first.frames.empty()) set->setupFrame = first.frames.front();
  }
  return set;
}

std::shared_ptr<const AnimationClipSet> AnimationClipSet::Load(const std::string& resourcePath) {
  if (auto it = Cache().find(resourcePath); it != Cache().end()) return it->second;
  auto text = Paths::ReadResourceText(resourcePath);
  if (!text) {
    Log::Error("Animation clips not found: " + resourcePath);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<const AnimationClipSet> set = Parse(*text, resourcePath, &error);
  if (!set) {
    Log::Error("Animation clips unreadable: " + error);
    return nullptr;
  }
  // Only sets that parsed are stored, so a missing or malformed file is read and logged again at
  // each call.
  Cache()[resourcePath] = set;
  return set;
}

void AnimationClipSet::ClearCache() { Cache().clear(); }

}  // namespace engine
