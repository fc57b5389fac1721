#pragma once
// Animation clips: a run of sprite frames at a frame rate, property curves (position, rotation,
// scale, colour and alpha, on the object or a child by path) and events that call a method by name
// at a time. Clips are built in code or read from a clip file.
//
// A clip file is JSON (a resource path such as "pinpull/pig.anim", read with ".json" added):
// {
//   "fps": 30,                                   default frame rate of the clips in the file
//   "skins": ["default", "red"],                 names that replace {skin} in frame paths; first is the default
//   "setup": "pinpull/pig/{skin}/idle_0",        the set-up pose's sprite (else the first frame of the first clip)
//   "clips": {
//     "idle":  {"frames": ["pinpull/pig/{skin}/idle_0", "pinpull/pig/{skin}/idle_1"], "fps": 12, "loop": true},
//     "angry": {"frames": {"pattern": "pinpull/pig/angry_{i}", "count": 8, "start": 0}, "length": 5.3333335},
//     "pop":   {"frames": [...], "loop": false,
//               "events": [{"time": 0.5, "method": "Shoot", "argument": "left"}],
//               "curves": [{"path": "", "property": "scaleX", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}]}
//   }
// }
// "length" spreads the frames evenly over that many seconds (instead of one frame per 1/fps), so a
// few drawn frames can stand for a long animation whose times are given in seconds. Properties:
// "x", "y" (local position, or anchored position on an interface rectangle), "rotation", "scaleX",
// "scaleY", "scale", "r", "g", "b", "alpha" (of the sprite renderer or interface graphic).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

struct Keyframe {
  float time = 0, value = 0;
};

// Linear between keys, held before the first and after the last.
struct AnimationCurve {
  std::vector<Keyframe> keys;  // by rising time
  bool empty() const { return keys.empty(); }
  float Evaluate(float time) const;
  float endTime() const { return keys.empty() ? 0.f : keys.back().time; }
};

enum class AnimProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Scale, ColorR, ColorG, ColorB, Alpha };

struct PropertyTrack {
  std::string path;  // child path from the animated object ("" for the object itself)
  AnimProperty property = AnimProperty::PositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string method, argument;
};

struct AnimationClip {
  std::string name;
  float frameRate = 12.f;
  std::vector<std::string> frames;   // sprite paths, may hold "{skin}"
  std::optional<float> fixedLength;  // frames spread over this length
  bool loop = false;
  std::vector<PropertyTrack> tracks;
  std::vector<AnimationEvent> events;

  // Seconds: the fixed length, else the longest of the frames, the curves and the events.
  float length() const;
  // The frame shown at `time` (clamped to the clip), or -1 without frames.
  int FrameAt(float time) const;
  // The sprite path of a frame with {skin} replaced.
  std::string FramePath(int index, const std::string& skin) const;

  // Building in code.
  AnimationClip& Frames(std::vector<std::string> paths, float fps);
  AnimationClip& Curve(AnimProperty property, std::vector<Keyframe> keys, std::string path = "");
  AnimationClip& Event(float time, std::string method, std::string argument = "");
  AnimationClip& Loop(bool on = true) {
    loop = on;
    return *this;
  }
};

// The clips of one clip file, by name, with its skins and set-up sprite.
struct AnimationClipSet {
  std::string path;
  std::map<std::string, std::shared_ptr<AnimationClip>> clips;
  std::vector<std::string> clipOrder;  // as written
  std::vector<std::string> skins;
  std::string setupFrame;

  const AnimationClip* Find(const std::string& name) const;
  std::shared_ptr<AnimationClip> FindShared(const std::string& name) const;
  // Reads a clip file; none (and a logged error naming the fault) when it is missing or malformed.
  // Loaded once per path.
  static std::shared_ptr<const AnimationClipSet> Load(const std::string& resourcePath);
  static std::shared_ptr<AnimationClipSet> Parse(const std::string& text, const std::string& label, std::string* error);
  static void ClearCache();
};

// Replaces every "{skin}" in a sprite path.
std::string ApplySkin(const std::string& path, const std::string& skin);

}  // namespace engine
