#include "engine/app/ScriptRunner.hpp"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      any = true;
      continue;
    }
    if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += ch;
    any = true;
  }
  if (any) out.push_back(cur);
  return out;
}

const std::map<std::string, std::pair<int, int>>& Arity() {
  static const std::map<std::string, std::pair<int, int>> a = {
      {"wait", {1, 1}},         {"frames", {1, 1}},      {"tap", {1, 1}},           {"tap-at", {2, 2}},
      {"press", {2, 2}},        {"move", {2, 2}},        {"release", {2, 2}},       {"drag", {5, 5}},
      {"key", {1, 1}},          {"screenshot", {1, 1}},  {"dump", {1, 1}},          {"store-set", {2, 2}},
      {"expect-store", {2, 2}}, {"expect-text", {2, 2}}, {"expect-active", {1, 1}}, {"expect-inactive", {1, 1}},
  };
  return a;
}

bool ParseFloat(const std::string& s, float& out) {
  try {
    std::size_t n = 0;
    out = std::stof(s, &n);
    return n == s.size();
  } catch (...) {
    return false;
  }
}

bool IsInt(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

const std::string* TextOf(SceneObject& o) {
  for (Graphic* g : o.GetComponents<Graphic>())
    if (auto* t = g->textForDump()) return t;
  for (Graphic* g : o.GetComponentsInChildren<Graphic>())
    if (auto* t = g->textForDump()) return t;
  return nullptr;
}

}  // namespace

Vec2 ScriptToScreen(Vec2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }
Vec2 ScreenToScript(Vec2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

bool ScriptRunner::Load(const std::string& text, std::string& error) {
  commands_.clear();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    auto hash = line.find('#');
    if (hash != std::string::npos) {
      // A # inside quotes is text.
      bool quoted = false;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) {
          line.resize(i);
          break;
        }
      }
    }
    auto words = Split(line);
    if (words.empty()) continue;
    ScriptCommand c{n, words[0], {words.begin() + 1, words.end()}};
    auto it = Arity().find(c.name);
    if (it == Arity().end()) {
      error = "line " + std::to_string(n) + ": unknown command '" + c.name + "'";
      return false;
    }
    int argc = static_cast<int>(c.args.size());
    if (argc < it->second.first || argc > it->second.second) {
      error = "line " + std::to_string(n) + ": '" + c.name + "' takes " + std::to_string(it->second.first) +
              " argument(s), got " + std::to_string(argc);
      return false;
    }
    commands_.push_back(std::move(c));
  }
  pc_ = 0;
  done_ = commands_.empty();
  return true;
}

bool ScriptRunner::LoadFile(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read script " + file;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Load(ss.str(), error);
}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  failed_ = true;
  done_ = true;
  failure_ = "script line " + std::to_string(c.line) + " (" + c.name + "): " + why;
  Log::Error(failure_);
  return false;
}

SceneObject* ScriptRunner::FindActive(const std::string& nameOrPath) {
  SceneObject* found = nullptr;
  std::string suffix = "/" + nameOrPath;
  SceneManager::ForEachObjectUntil([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (o.name() == nameOrPath) {
      found = &o;
      return true;
    }
    if (nameOrPath.find('/') != std::string::npos) {
      std::string p = o.path();
      if (p == nameOrPath ||
          (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)) {
        found = &o;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::optional<Vec2> ScriptRunner::ScreenCenter(SceneObject& o) {
  if (RectTransform* rt = o.GetComponent<RectTransform>()) return rt->ScreenRect().center();
  Camera* cam = Camera::topmost();
  if (!cam) return std::nullopt;
  if (Renderable* r = o.GetComponent<Renderable>()) return cam->WorldToScreenPoint(r->bounds().center());
  Vec3 p = o.transform().position();
  return cam->WorldToScreenPoint({p.x, p.y});
}

bool ScriptRunner::Dump(const std::string& file) {
  using nlohmann::json;
  json objects = json::array();
  Camera* cam = Camera::topmost();
  SceneManager::ForEachObject(
      [&](SceneObject& o) {
        json j;
        j["path"] = o.path();
        j["active"] = o.activeInHierarchy();
        Vec3 p = o.transform().position();
        j["position"] = {p.x, p.y, p.z};
        std::optional<Rect> screen;
        if (RectTransform* rt = o.GetComponent<RectTransform>())
          screen = rt->ScreenRect();
        else if (Renderable* r = o.GetComponent<Renderable>(); r && cam) {
          Rect b = r->bounds();
          Vec2 a = cam->WorldToScreenPoint({b.x, b.y}), c = cam->WorldToScreenPoint({b.xMax(), b.yMax()});
          screen = Rect{a.x, a.y, c.x - a.x, c.y - a.y};
        }
        if (screen) {
          // Reported with the origin at the top left, like script coordinates.
          j["screen"] = {screen->x, static_cast<float>(Screen::height()) - screen->yMax(), screen->width,
                         screen->height};
        }
        json types = json::array();
        for (auto& c : o.components()) types.push_back(c->TypeName());
        j["components"] = types;
        for (Graphic* g : o.GetComponents<Graphic>()) {
          if (auto* t = g->textForDump()) j["text"] = *t;
          if (float f = g->fillAmountForDump(); f >= 0) j["fill"] = f;
        }
        objects.push_back(std::move(j));
      },
      true);
  std::ofstream out(file);
  if (!out) return false;
  out << json{{"objects", objects}}.dump(1) << "\n";
  return static_cast<bool>(out);
}

bool ScriptRunner::BeforeFrame(float dt) {
  while (!done_) {
    if (!Step(dt)) return !done_;
  }
  return false;
}

// Runs the current command; true when it finished and the next may start in this same frame.
bool ScriptRunner::Step(float dt) {
  if (pc_ >= commands_.size()) {
    done_ = true;
    return false;
  }
  const ScriptCommand& c = commands_[pc_];
  auto next = [&] {
    ++pc_;
    elapsed_ = 0;
    phase_ = 0;
    if (pc_ >= commands_.size()) done_ = true;
    return true;
  };
  auto point = [&](std::size_t i, Vec2& out) {
    float x, y;
    if (!ParseFloat(c.args[i], x) || !ParseFloat(c.args[i + 1], y)) return false;
    out = ScriptToScreen({x, y});
    return true;
  };
  const std::string& n = c.name;
  if (n == "wait") {
    float s;
    if (!ParseFloat(c.args[0], s) || s < 0) return Fail(c, "bad number of seconds");
    // The frames of the wait run between calls; the wait ends once enough frame time has gone by.
    if (elapsed_ + 1e-6 >= s) return next();
    elapsed_ += dt;
    return false;
  }
  if (n == "frames") {
    if (!IsInt(c.args[0])) return Fail(c, "bad frame count");
    if (phase_ == 0) {
      framesLeft_ = std::stoll(c.args[0]);
      phase_ = 1;
    }
    if (framesLeft_ <= 0) return next();
    --framesLeft_;
    return false;
  }
  if (n == "tap" || n == "tap-at") {
    if (phase_ == 0) {
      if (n == "tap") {
        SceneObject* o = FindActive(c.args[0]);
        if (!o) return Fail(c, "no active object named '" + c.args[0] + "'");
        auto centre = ScreenCenter(*o);
        if (!centre) return Fail(c, "'" + c.args[0] + "' has no place on the screen");
        from_ = *centre;
      } else if (!point(0, from_)) {
        return Fail(c, "bad coordinates");
      }
      Input::InjectPress(from_);
      phase_ = 1;
      return false;  // press this frame, release the next
    }
    Input::InjectRelease(from_);
    next();
    return false;
  }
  if (n == "press" || n == "move" || n == "release") {
    Vec2 p;
    if (!point(0, p)) return Fail(c, "bad coordinates");
    if (n == "press")
      Input::InjectPress(p);
    else if (n == "move")
      Input::InjectMove(p);
    else
      Input::InjectRelease(p);
    next();
    return false;  // one pointer event a frame
  }
  if (n == "drag") {
    float secs;
    if (phase_ == 0) {
      if (!point(0, from_) || !point(2, to_) || !ParseFloat(c.args[4], secs) || secs < 0)
        return Fail(c, "bad arguments");
      duration_ = secs;
      Input::InjectPress(from_);
      phase_ = 1;
      elapsed_ = 0;
      return false;
    }
    if (phase_ == 1) {
      elapsed_ += dt;
      float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.f;
      Input::InjectMove(Vec2::Lerp(from_, to_, t));
      if (t >= 1.f) phase_ = 2;
      return false;
    }
    Input::InjectRelease(to_);
    next();
    return false;
  }
  if (n == "key") {
    if (c.args[0] != "back") return Fail(c, "only 'key back' is known");
    Input::InjectKey(Key::Escape);
    next();
    return false;
  }
  if (n == "screenshot") {
    if (!screenshot || !screenshot(c.args[0])) return Fail(c, "cannot write " + c.args[0]);
    return next();
  }
  if (n == "dump") {
    if (!Dump(c.args[0])) return Fail(c, "cannot write " + c.args[0]);
    return next();
  }
  if (n == "store-set") {
    if (IsInt(c.args[1]))
      Store::SetInt(c.args[0], std::stoi(c.args[1]));
    else
      Store::SetString(c.args[0], c.args[1]);
    return next();
  }
  if (n == "expect-store") {
    if (!Store::HasKey(c.args[0])) return Fail(c, "key '" + c.args[0] + "' is not stored");
    std::string got;
    if (IsInt(c.args[1]))
      got = std::to_string(Store::GetInt(c.args[0], 0));
    else
      got = Store::GetString(c.args[0], "");
    // A string key holding digits compares as text.
    if (got != c.args[1] && Store::GetString(c.args[0], "") != c.args[1])
      return Fail(c, "'" + c.args[0] + "' is " + got + ", expected " + c.args[1]);
    return next();
  }
  if (n == "expect-text") {
    SceneObject* o = FindActive(c.args[0]);
    if (!o) return Fail(c, "no active object named '" + c.args[0] + "'");
    const std::string* t = TextOf(*o);
    if (!t) return Fail(c, "'" + c.args[0] + "' shows no text");
    if (*t != c.args[1]) return Fail(c, "'" + c.args[0] + "' shows \"" + *t + "\", expected \"" + c.args[1] + "\"");
    return next();
  }
  if (n == "expect-active") {
    if (!FindActive(c.args[0])) return Fail(c, "'" + c.args[0] + "' is not active");
    return next();
  }
  if (n == "expect-inactive") {
    if (FindActive(c.args[0])) return Fail(c, "'" + c.args[0] + "' is active");
    return next();
  }
  return Fail(c, "unknown command");
}

}  // namespace engine
