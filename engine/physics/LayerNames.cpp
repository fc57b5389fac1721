/*
 * Keeps one process-wide table from layer number to name and owner. Register checks each entry
 * against the table and either stores it or records a refusal, while the lookups read the same
 * table in both directions. An empty name marks a free layer, so empty names are refused on the
 * way in and never looked up.
 */
#include "engine/physics/LayerNames.hpp"

#include <array>

#include "engine/core/Log.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {
namespace {

struct Named {
  std::string name;
  std::string owner;
};

struct Table {
  std::array<Named, Physics2D::kLayerCount> layers;
  std::vector<std::string> conflicts;
  Table() {
    for (auto [layer, name] :
         {std::pair{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}})
      layers[static_cast<std::size_t>(layer)] = {name, "engine"};
  }
};

Table& T() {
  // Built on first use, so Register also works while other static objects are still being set up.
  static Table t;
  return t;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::vector<std::string> LayerNames::Register(std::string_view owner, std::initializer_list<Entry> layers) {
  Table& t = T();
  std::vector<std::string> refused;
  const std::string who(owner);
  // Entries are stored as the loop goes, so a clash between two entries of one call is caught too,
  // and a refused entry doesn't stop the rest.
  for (const Entry& e : layers) {
    std::string why;
    if (e.layer < 0 || e.layer >= Physics2D::kLayerCount) {
      why = who + " names layer " + std::to_string(e.layer) + " " + Quoted(e.name) + ", but layers are 0 to 31";
    } else if (e.name.empty()) {
      why = who + " gives layer " + std::to_string(e.layer) + " an empty name";
    } else if (const Named& held = t.layers[static_cast<std::size_t>(e.layer)];
               !held.name.empty() && held.name != e.name) {
      why = who + " names layer " + std::to_string(e.layer) + " " + Quoted(e.name) + ", but " + held.owner +
            " named it " + Quoted(held.name);
    } else if (int other = LayerOf(e.name); other >= 0 && other != e.layer) {
      why = who + " gives " + Quoted(e.name) + " layer " + std::to_string(e.layer) + ", but " +
            t.layers[static_cast<std::size_t>(other)].owner + " gave it layer " + std::to_string(other);
    }
    if (!why.empty()) {
      why = "layer names: " + why;
      Log::Error(why);
      t.conflicts.push_back(why);
      refused.push_back(std::move(why));
      continue;
    }
    Named& slot = t.layers[static_cast<std::size_t>(e.layer)];
    // A repeated, matching entry keeps its first owner.
    if (slot.name.empty()) slot = {std::string(e.name), who};
  }
  return refused;
}

std::string LayerNames::NameOf(int layer) {
  if (layer < 0 || layer >= Physics2D::kLayerCount) return {};
  return T().layers[static_cast<std::size_t>(layer)].name;
}

int LayerNames::LayerOf(std::string_view name) {
  // Free layers hold empty names, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const Table& t = T();
  for (int i = 0; i < Physics2D::kLayerCount; ++i)
    if (t.layers[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

const std::vector<std::string>& LayerNames::Conflicts() { return T().conflicts; }

void LayerNames::Reset() { T() = Table(); }

}  // namespace engine
