/*
 * Collects the recipes that registrars add during static initialisation, picks some of them by
 * word and turns a recipe into a finished sound. SelectRecipes works on the sorted list from
 * AllRecipes, whose pointers refer into the shared table, and Render runs one picked recipe.
 */
#include "tools/sfxgen/Recipe.hpp"

#include <algorithm>
#include <deque>

namespace sfx {
namespace {

// A function-local table, so registrars in other files may run in any order. A deque keeps
// the pointers handed out stable.
std::deque<Recipe>& Table() {
  static std::deque<Recipe> table;
  return table;
}

}  // namespace

RecipeRegistrar::RecipeRegistrar(Recipe recipe) { Table().push_back(std::move(recipe)); }

std::vector<const Recipe*> AllRecipes() {
  std::vector<const Recipe*> all;
  for (const Recipe& r : Table()) all.push_back(&r);
  // Registration order can differ between files, so sorting gives a fixed order.
  std::sort(all.begin(), all.end(), [](const Recipe* a, const Recipe* b) { return a->FullName() < b->FullName(); });
  return all;
}

std::vector<const Recipe*> SelectRecipes(std::span<const std::string> words, std::vector<std::string>* unknown) {
  const std::vector<const Recipe*> all = AllRecipes();
  if (words.empty()) return all;
  std::vector<const Recipe*> picked;
  auto pick = [&picked](const Recipe* r) {
    // Overlapping words such as "hub" and "hub/click" yield a recipe once.
    if (std::find(picked.begin(), picked.end(), r) == picked.end()) picked.push_back(r);
  };
  for (const std::string& word : words) {
    std::vector<const Recipe*> byFull, byGroup, byName;
    for (const Recipe* r : all) {
      if (r->FullName() == word) byFull.push_back(r);
      if (r->group == word) byGroup.push_back(r);
      if (r->name == word) byName.push_back(r);
    }
    if (!byFull.empty()) {
      pick(byFull.front());
    } else if (!byGroup.empty()) {
      for (const Recipe* r : byGroup) pick(r);
    } else if (byName.size() == 1) {
      pick(byName.front());
    } else if (unknown) {
      unknown->push_back(word);
    }
  }
  return picked;
}

Sound Render(const Recipe& recipe) {
  Sound sound = recipe.build(recipe.rate);
  sound.rate = recipe.rate;
  // Removing the mean shifts the edges off zero, so the fades follow it; scaling comes last
  // because both steps change the peak.
  RemoveDc(sound);
  if (!sound.loop) FadeEdges(sound, 0.001f, 0.004f);
  Normalize(sound, std::clamp(recipe.peak, 0.f, 0.99f));
  return sound;
}

}  // namespace sfx
