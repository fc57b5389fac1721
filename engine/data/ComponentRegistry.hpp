#pragma once
// The component types that level templates may name, with their fields:
//
//   ComponentRegistry::Register<PB_StickBarrier>("PB_StickBarrier")
//       .Field("speed", &PB_StickBarrier::speed)             // a data member
//       .Field("direction", &PB_StickBarrier::direction)     // an enum: by name (see RegisterEnum) or number
//       .Field("hitMask", &PB_StickBarrier::hitMask)         // a LayerMask: a number, a layer name or a list
//       .Setter("size", &BoxCollider2D::SetSize)             // through a setter taking the value
//       .Custom("limits", [](HingeJoint2D& h, const Json& j, TemplateContext& ctx) { ...; return ""; });
//   ComponentRegistry::RegisterEnum<DIRECTION>({{"OUT", DIRECTION::OUT}, {"FREE", DIRECTION::FREE}});
//
// Fields holding references to other objects (Ref<SceneObject>, Ref<T>, T*) are set after the whole
// template is built, so a reference may point forward in the tree. Value types are read by
// FieldCodec (FieldCodec.hpp), which other code can specialise for its own types.
// The engine's own types (bodies, colliders, joints, effectors) are registered already; more default
// registrations (e.g. the renderer's "SpriteRenderer") are added with AddDefaults, which also
// re-runs them after Reset.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/data/FieldCodec.hpp"

namespace engine {

struct FieldInfo {
  // Applies the value to the component; answers what is wrong, or an empty string.
  std::function<std::string(Component&, const Json&, TemplateContext&)> apply;
  bool isReference = false;  // applied once the whole tree exists
};

struct ComponentTypeInfo {
  std::string name;
  std::function<Component&(SceneObject&)> add;
  std::function<std::vector<Component*>(const SceneObject&)> existing;  // of this type, in order
  std::map<std::string, FieldInfo, std::less<>> fields;
};

template <class T>
class ComponentType {
 public:
  explicit ComponentType(ComponentTypeInfo& info) : info_(&info) {}

  // A member of T or of one of its bases.
  template <class V, class Owner>
  ComponentType& Field(const std::string& name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_->fields[name] = {[member](Component& c, const Json& j, TemplateContext& ctx) {
                             return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
                           },
                           IsReference<V>::value};
    return *this;
  }

  template <class P, class Owner>
  ComponentType& Setter(const std::string& name, void (Owner::*setter)(P)) {
    static_assert(std::is_base_of_v<Owner, T>);
    using V = std::remove_cvref_t<P>;
    info_->fields[name] = {[setter](Component& c, const Json& j, TemplateContext& ctx) {
                             V value{};
                             std::string e = FieldCodec<V>::Read(j, value, ctx);
                             if (e.empty()) (static_cast<T&>(c).*setter)(std::move(value));
                             return e;
                           },
                           IsReference<V>::value};
    return *this;
  }

  ComponentType& Custom(const std::string& name, std::function<std::string(T&, const Json&, TemplateContext&)> fn,
                        bool isReference = false) {
    info_->fields[name] = {[fn = std::move(fn)](Component& c, const Json& j, TemplateContext& ctx) {
                             return fn(static_cast<T&>(c), j, ctx);
                           },
                           isReference};
    return *this;
  }

 private:
  ComponentTypeInfo* info_;
};

class ComponentRegistry {
 public:
  // Registering a name again replaces the earlier registration.
  template <class T>
  static ComponentType<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentTypeInfo& info = Slot(name);
    info.add = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
    info.existing = [](const SceneObject& o) {
      std::vector<Component*> out;
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return out;
    };
    return ComponentType<T>(info);
  }

  template <class E>
  static void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, int>> table;
    for (auto& [n, v] : names) table.emplace_back(n, static_cast<int>(v));
    SetEnumNames(std::type_index(typeid(E)), std::move(table));
  }
  static void SetEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
  static const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type);

  static const ComponentTypeInfo* Find(std::string_view name);
  static std::vector<std::string> TypeNames();
  // A registration function of the engine's own (run now, and again after every Reset).
  static void AddDefaults(std::function<void()> registerTypes);
  // Forgets what games registered; keeps the defaults. For tests.
  static void Reset();

 private:
  static ComponentTypeInfo& Slot(const std::string& name);
};

}  // namespace engine
