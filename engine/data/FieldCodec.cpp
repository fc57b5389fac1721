/*
 * Checks and converts single JSON values for template fields, and holds the error and path helpers
 * of TemplateContext. Most readers return the problem as text rather than reporting it, so the
 * caller can add the field's label and pass it to TemplateContext::Error. The float reader is the
 * base for vectors and colours, and the integer reader for enum numbers and masks, so their limits
 * carry over. Names are looked up in ComponentRegistry for enums, Physics2D for layers and
 * Templates for templates.
 */
#include "engine/data/FieldCodec.hpp"

#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

// Builds "file: object path: field: message" and leaves out the field part if it is empty. The
// list and the log are independent: either, both or neither may receive the line.
void TemplateContext::Error(const std::string& field, const std::string& message) {
  std::string line = file + ": " + (objectPath.empty() ? std::string("(root)") : objectPath) + ": " +
                     (field.empty() ? std::string() : field + ": ") + message;
  if (errors) errors->push_back(line);
  if (logErrors) Log::Error(line);
}

// Unlike ReadObject, this reports a failed lookup itself. A context without a root gives null with
// no error.
SceneObject* TemplateContext::Resolve(const std::string& path, const std::string& field) {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform().Find(path);
  if (!t) {
    Error(field, "no object at '" + path + "'");
    return nullptr;
  }
  return &t->object();
}

// The answers carry their article so that they fit straight after "got ".
std::string TemplateContext::KindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

namespace codec {

// Counts open brackets in one pass without recursion. With limit 2, "[[1]]" passes and "[[["
// answers true at the third bracket. It does not check that brackets pair up; that is left to the
// parser.
bool TextDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside strings are text and must not count. A backslash shields the next character,
    // so an escaped quote does not end the string.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The limit itself is allowed: 1000000 passes. On failure out keeps its value, so callers can
// preset a default.
std::string ReadFloat(const Json& j, double& out) {
  if (!j.is_number()) return "expected a number, got " + TemplateContext::KindOf(j);
  const double v = j.get<double>();
  // Beyond this no position, size or force makes sense, and physics asserts on what does not fit a float.
  if (!std::isfinite(v) || std::fabs(v) > kNumberLimit)
    return "expected a number from -" + std::to_string(static_cast<long long>(kNumberLimit)) + " to " +
           std::to_string(static_cast<long long>(kNumberLimit)) + ", got " + engine::DumpJson(j);
  out = v;
  return {};
}

std::string ReadFloat(const Json& j, float& out) {
  double v = 0;
  std::string e = ReadFloat(j, v);
  if (e.empty()) out = static_cast<float>(v);
  return e;
}

std::string ReadInt(const Json& j, long long& out) {
  // A value above the signed maximum would turn negative in the conversion below, so it is refused
  // first.
  if (j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<long long>::max())
    return "expected a whole number, got " + engine::DumpJson(j);
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return {};
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Takes 3.0 as 3 and refuses 2.5. Below 9e15 a double still holds each whole number exactly,
    // and the cast to long long cannot overflow.
    if (std::floor(d) == d && std::fabs(d) < 9e15) {
      out = static_cast<long long>(d);
      return {};
    }
    return "expected a whole number, got " + engine::DumpJson(j);
  }
  return "expected a whole number, got " + TemplateContext::KindOf(j);
}

// The caller presets out with defaults and gives it room for maxCount floats; maxCount may be at
// most 3, the number of names. Elements are written as they are read, so a failure can leave out
// half changed: [1, "a"] sets the first before the error. Pass a local array and use it only on
// success.
std::string ReadVec(const Json& j, float* out, int minCount, int maxCount) {
  static const char* names[] = {"x", "y", "z"};
  if (j.is_array()) {
    int n = static_cast<int>(j.size());
    if (n < minCount || n > maxCount)
      return "expected " + std::to_string(minCount) + (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
             " numbers, got " + std::to_string(n);
    for (int i = 0; i < n; ++i) {
      if (!j[static_cast<std::size_t>(i)].is_number()) return "expected numbers in the array";
      float v = 0;
      std::string e = ReadFloat(j[static_cast<std::size_t>(i)], v);
      if (!e.empty()) return std::string(names[i]) + ": " + e;
      out[i] = v;
    }
    return {};
  }
  if (j.is_object()) {
    // Here minCount does not apply: a subset of the names is enough, and the others keep the
    // caller's defaults. With maxCount 2, "z" is an unknown component.
    for (auto it = j.begin(); it != j.end(); ++it) {
      int k = -1;
      for (int i = 0; i < maxCount; ++i)
        if (it.key() == names[i]) k = i;
      if (k < 0) return "unknown component '" + it.key() + "'";
      if (!it.value().is_number()) return "expected a number for '" + it.key() + "'";
      float v = 0;
      std::string e = ReadFloat(it.value(), v);
      if (!e.empty()) return it.key() + ": " + e;
      out[k] = v;
    }
    return {};
  }
  return "expected an array of numbers, got " + TemplateContext::KindOf(j);
}

std::string ReadColor(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Length, leading # and digits are all checked before Color::Hex, which gets only the bare
    // characters.
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (std::size_t i = 1; hex && i < s.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!hex) return "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
    out = Color::Hex(s.c_str());
    return {};
  }
  if (j.is_array()) {
    if (j.size() < 3 || j.size() > 4) return "expected 3 or 4 numbers (0 to 1) for a colour";
    // Alpha starts at 1, so three numbers give an opaque colour.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return "expected numbers in the colour";
      std::string e = ReadFloat(j[i], v[i]);
      if (!e.empty()) return "colour: " + e;
    }
    out = {v[0], v[1], v[2], v[3]};
    return {};
  }
  return "expected a colour, got " + TemplateContext::KindOf(j);
}

// The names are null for an enum type that has none registered; then only integers that fit an int
// are accepted, and a string falls through to the last error.
std::string ReadEnum(const Json& j, std::type_index type, int& out) {
  const auto* names = ComponentRegistry::EnumNames(type);
  if (j.is_number_integer()) {
    long long n = 0;
    std::string e = ReadInt(j, n);
    if (!e.empty()) return e;
    // A number must be one of the named values, where there are names: no enum holds another.
    bool known = !names && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    if (names)
      for (auto& [name, v] : *names) known = known || v == n;
    if (!known) return "no value " + std::to_string(n) + " in this list";
    out = static_cast<int>(n);
    return {};
  }
  if (j.is_string() && names) {
    std::string s = j.get<std::string>();
    for (auto& [n, v] : *names)
      if (n == s) {
        out = v;
        return {};
      }
    // Lists the registered names in the message, so that a typo can be put right from the error
    // alone.
    std::string known;
    for (auto& [n, v] : *names) known += (known.empty() ? "" : ", ") + n;
    return "unknown value \"" + s + "\" (expected one of " + known + ")";
  }
  return names ? "expected a name or a number, got " + TemplateContext::KindOf(j)
               : "expected a number, got " + TemplateContext::KindOf(j);
}

std::string ReadLayerMask(const Json& j, LayerMask& out) {
  if (j.is_number()) {
    long long n = 0;
    std::string e = ReadInt(j, n);
    if (!e.empty()) return e;
    // -1 is every layer; up to 2^32 - 1 reads the same bits unsigned.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<unsigned>::max())
      return "expected a mask that fits 32 bits, got " + std::to_string(n);
    // Going through unsigned keeps the low 32 bits as they are: 5 selects layers 0 and 2.
    out.value = static_cast<int>(static_cast<unsigned>(n));
    return {};
  }
  if (!j.is_string() && !j.is_array())
    return "expected a mask number, a layer name or a list of layer names, got " + TemplateContext::KindOf(j);
  unsigned mask = 0;
  // A single name is wrapped in a list of one, so both forms share the loop. An empty list gives
  // mask 0, and a number inside a list is refused.
  for (const Json& n : j.is_array() ? j : Json::array({j})) {
    if (!n.is_string()) return "expected a layer name, got " + TemplateContext::KindOf(n);
    int layer = Physics2D::NameToLayer(n.get<std::string>());
    if (layer < 0) return "unknown layer " + engine::DumpJson(n);
    // Layers 3 and 5 give 8 | 32 = 40; a repeated name sets the same bit again. The result is
    // stored only once all names are known.
    mask |= 1u << layer;
  }
  out.value = static_cast<int>(mask);
  return {};
}

// JSON null is a success with a null object, which lets data clear a reference. An empty path or
// "." means the file's root.
std::string ReadObject(const Json& j, TemplateContext& ctx, SceneObject*& out) {
  out = nullptr;
  if (j.is_null()) return {};
  if (!j.is_string()) return "expected a path to an object, got " + TemplateContext::KindOf(j);
  std::string path = j.get<std::string>();
  if (!ctx.root) return "references cannot be resolved here";
  if (path.empty() || path == ".") {
    out = ctx.root;
    return {};
  }
  Transform* t = ctx.root->transform().Find(path);
  if (!t) return "no object at '" + path + "'";
  out = &t->object();
  return {};
}

std::string ReadTemplate(const Json& j, const Template*& out) {
  // Cleared before the checks, so a failed read leaves null here, where the number readers keep
  // the old value.
  out = nullptr;
  if (j.is_null()) return {};
  if (!j.is_string()) return "expected a template path, got " + TemplateContext::KindOf(j);
  out = Templates::Find(j.get<std::string>());
  if (!out) return "no template '" + j.get<std::string>() + "'";
  return {};
}

}  // namespace codec
}  // namespace engine
