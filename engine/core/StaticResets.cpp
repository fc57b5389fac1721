/*
 * Keeps one process-wide list of keyed reset callbacks, a vector so that they run in insertion
 * order. There is no lock, so calls from several threads need outside synchronisation.
 */
#include "engine/core/StaticResets.hpp"

#include <utility>
#include <vector>

namespace engine {

namespace {
// Built on first use, so static initialisers in other source files can already register.
std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
  static std::vector<std::pair<std::string, std::function<void()>>> entries;
  return entries;
}
}  // namespace

void StaticResets::Add(const std::string& key, std::function<void()> reset) {
  for (auto& [k, fn] : Entries())
    if (k == key) {
      fn = std::move(reset);
      return;
    }
  Entries().emplace_back(key, std::move(reset));
}

void StaticResets::RunAll() {
  // A reset may register another; run over a copy.
  auto entries = Entries();
  // A reset registered during this loop first runs at the next RunAll.
  for (auto& [key, fn] : entries)
    if (fn) fn();
}

bool StaticResets::Has(const std::string& key) {
  for (auto& [k, fn] : Entries())
    if (k == key) return true;
  return false;
}

void StaticResets::Clear() { Entries().clear(); }

}  // namespace engine
