/*
 * Holds the component types and enum names that templates look up, in one registry created on
 * first use. Lookups run the default registrations first, and so does Slot, so that a game's
 * registration replaces a default instead of being overwritten by it.
 */
#include "engine/data/ComponentRegistry.hpp"

namespace engine {

void RegisterPhysicsComponentTypes();

namespace {

struct Registry {
  std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types;
  std::map<std::type_index, std::vector<std::pair<std::string, int>>> enums;
  std::vector<std::function<void()>> defaults;
  bool defaultsRun = false;
};

Registry& R() {
  static Registry r;
  return r;
}

void RunDefaults() {
  Registry& r = R();
  if (r.defaultsRun) return;
  // Set before the registrations run: one that calls Register comes back here through Slot and
  // would otherwise recurse without end.
  r.defaultsRun = true;
  RegisterPhysicsComponentTypes();
  for (auto& fn : r.defaults) fn();
}

}  // namespace

ComponentTypeInfo& ComponentRegistry::Slot(const std::string& name) {
  RunDefaults();
  auto& slot = R().types[name];
  // A repeated name starts from an empty info, so no old field survives; a pointer Find gave for
  // the earlier one is no longer valid.
  slot = std::make_unique<ComponentTypeInfo>();
  slot->name = name;
  return *slot;
}

void ComponentRegistry::SetEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) {
  R().enums[type] = std::move(names);
}

const std::vector<std::pair<std::string, int>>* ComponentRegistry::EnumNames(std::type_index type) {
  RunDefaults();
  auto it = R().enums.find(type);
  return it == R().enums.end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
  RunDefaults();
  auto it = R().types.find(name);
  return it == R().types.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  RunDefaults();
  std::vector<std::string> out;
  for (auto& [name, info] : R().types) out.push_back(name);
  return out;
}

void ComponentRegistry::AddDefaults(std::function<void()> registerTypes) {
  R().defaults.push_back(registerTypes);
  // Before the first run, storing it is enough; afterwards RunDefaults returns early, so it must
  // run here.
  if (R().defaultsRun) registerTypes();
}

void ComponentRegistry::Reset() {
  Registry& r = R();
  r.types.clear();
  r.enums.clear();
  r.defaultsRun = false;
  RunDefaults();
}

}  // namespace engine
