#pragma once
// Reading one field value from JSON. Each Read answers an empty string on success, else what is wrong.
// Supported: bool, int, float, double, std::string, Vec2, Vec3, Color, enums (by registered name or
// by number), LayerMask (a number, a layer name or a list of names; see LayerNames.hpp), references by path
// (Ref<SceneObject>, Ref<T> and T* for component types T), template references (const Template*, by resource path), and
// std::vector of any of these. Another type gets a reader by specialising FieldCodec<T> before it is used in a
// registration.
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/data/TemplateContext.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {

struct Template;

namespace codec {
// The largest magnitude any template number may have.
inline constexpr double kNumberLimit = 1e6;
// The deepest nesting of arrays and objects a template file may have.
inline constexpr int kMaxDepth = 64;
// Whether JSON text nests arrays and objects deeper than limit; checked before parsing, so that
// nothing recursive (copies, printing, building) ever meets a deeper tree.
bool TextDeeperThan(std::string_view text, int limit);
// Finite and within kNumberLimit.
std::string ReadFloat(const Json& j, double& out);
std::string ReadFloat(const Json& j, float& out);
std::string ReadInt(const Json& j, long long& out);
std::string ReadVec(const Json& j, float* out, int minCount, int maxCount);
std::string ReadColor(const Json& j, Color& out);
std::string ReadEnum(const Json& j, std::type_index type, int& out);
std::string ReadLayerMask(const Json& j, LayerMask& out);
std::string ReadObject(const Json& j, TemplateContext& ctx, SceneObject*& out);
std::string ReadTemplate(const Json& j, const Template*& out);
}  // namespace codec

template <class T, class = void>
struct FieldCodec;  // no reader for this type

template <class T>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<Ref<T>> : std::true_type {};
template <class T>
struct IsReference<T*> : std::bool_constant<std::is_base_of_v<Component, T>> {};
template <class T>
struct IsReference<std::vector<T>> : IsReference<T> {};

template <>
struct FieldCodec<bool> {
  static std::string Read(const Json& j, bool& out, TemplateContext&) {
    if (!j.is_boolean()) return "expected true or false, got " + TemplateContext::KindOf(j);
    out = j.get<bool>();
    return {};
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Read(const Json& j, T& out, TemplateContext&) {
    long long v = 0;
    std::string e = codec::ReadInt(j, v);
    if (!e.empty()) return e;
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
      return "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ", got " + std::to_string(v);
    out = static_cast<T>(v);
    return {};
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Read(const Json& j, T& out, TemplateContext&) {
    double v = 0;
    std::string e = codec::ReadFloat(j, v);
    if (e.empty()) out = static_cast<T>(v);
    return e;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string Read(const Json& j, T& out, TemplateContext&) {
    int v = 0;
    std::string e = codec::ReadEnum(j, std::type_index(typeid(T)), v);
    if (e.empty()) out = static_cast<T>(v);
    return e;
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string Read(const Json& j, std::string& out, TemplateContext&) {
    if (!j.is_string()) return "expected a string, got " + TemplateContext::KindOf(j);
    out = j.get<std::string>();
    return {};
  }
};

template <>
struct FieldCodec<Vec2> {
  static std::string Read(const Json& j, Vec2& out, TemplateContext&) {
    float v[2] = {out.x, out.y};
    std::string e = codec::ReadVec(j, v, 2, 2);
    if (e.empty()) out = {v[0], v[1]};
    return e;
  }
};

template <>
struct FieldCodec<Vec3> {
  static std::string Read(const Json& j, Vec3& out, TemplateContext&) {
    float v[3] = {out.x, out.y, out.z};
    std::string e = codec::ReadVec(j, v, 2, 3);
    if (e.empty()) out = {v[0], v[1], v[2]};
    return e;
  }
};

template <>
struct FieldCodec<Color> {
  static std::string Read(const Json& j, Color& out, TemplateContext&) { return codec::ReadColor(j, out); }
};

template <>
struct FieldCodec<LayerMask> {
  static std::string Read(const Json& j, LayerMask& out, TemplateContext&) { return codec::ReadLayerMask(j, out); }
};

template <>
struct FieldCodec<const Template*> {
  static std::string Read(const Json& j, const Template*& out, TemplateContext&) { return codec::ReadTemplate(j, out); }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static std::string Read(const Json& j, Ref<SceneObject>& out, TemplateContext& ctx) {
    SceneObject* o = nullptr;
    std::string e = codec::ReadObject(j, ctx, o);
    if (e.empty()) out.Reset(o);
    return e;
  }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Read(const Json& j, T*& out, TemplateContext& ctx) {
    SceneObject* o = nullptr;
    std::string e = codec::ReadObject(j, ctx, o);
    if (!e.empty()) return e;
    out = nullptr;
    if (!o) return {};
    out = o->GetComponent<T>();
    if (!out) return "object '" + j.get<std::string>() + "' has no component of the type this field needs";
    return {};
  }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Read(const Json& j, Ref<T>& out, TemplateContext& ctx) {
    T* p = nullptr;
    std::string e = FieldCodec<T*>::Read(j, p, ctx);
    if (e.empty()) out.Reset(p);
    return e;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Read(const Json& j, std::vector<T>& out, TemplateContext& ctx) {
    if (!j.is_array()) return "expected an array, got " + TemplateContext::KindOf(j);
    std::vector<T> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string e = FieldCodec<T>::Read(j[i], values[i], ctx);
      if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
    }
    out = std::move(values);
    return {};
  }
};

}  // namespace engine
