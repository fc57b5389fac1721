/*
 * Reads the cell kinds from JSON, looks one up by number and turns openings. ReadCatalogue fills a
 * local list and hands it over only after the entries and then type 1 have passed; a failed check
 * or an exception leaves a reason and no catalogue. The strict numbering it enforces lets Find
 * index the list directly.
 */
#include "games/light/rules/LightCellCatalogue.hpp"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json/JsonText.hpp"
#include "games/light/rules/LightWholeNumber.hpp"

namespace Quorvale::Brenlow::Puzzle {

// The pointer goes into kinds, so it lasts only while that list is unchanged.
const CellKind* CellCatalogue::Find(int type) const {
  if (type < 1 || type > size()) return nullptr;
  return &kinds[static_cast<std::size_t>(type - 1)];
}

Openings Turn(Openings o, int quarterTurns) {
  // The double remainder brings negative turns into 0 to 3: -1 gives 3, and 5 gives 1.
  int n = ((quarterTurns % 4) + 4) % 4;
  // The new openings are built whole from the old ones before o is overwritten: {1, 0, 0, 0}, open
  // left, becomes {0, 1, 0, 0}, open up.
  for (int i = 0; i < n; ++i) o = {o[kDown], o[kLeft], o[kUp], o[kRight]};
  return o;
}

CatalogueReadResult ReadCatalogue(std::string_view text) {
  CatalogueReadResult out;
  try {
    auto tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_array()) {
      out.error = "the catalogue is not a list";
      return out;
    }
    CellCatalogue c;
    for (const auto& e : tree) {
      CellKind k;
      k.type = WholeNumber(e.at("type"), "type");
      k.name = e.value("name", std::string{});
      const auto& directionField = e.at("direction");
      std::vector<int> dir;
      if (!directionField.is_array()) throw std::runtime_error("\"direction\" is not a list");
      for (const auto& d : directionField) dir.push_back(WholeNumber(d, "direction"));
      k.numberOfRotate = WholeNumberOr(e, "numberOfRotate", 1);
      k.isSource = e.value("isSource", false);
      k.on = e.value("on", std::string{});
      k.off = e.value("off", std::string{});
      std::string where = "cell type " + std::to_string(k.type) + ": ";
      // c does not hold this entry yet, so the third one must say 3; a gap or a repeat stops the
      // read.
      if (k.type != c.size() + 1) {
        out.error = where + "types must run 1, 2, 3 ... in order";
        return out;
      }
      if (dir.size() != 4) {
        out.error = where + "direction needs four openings";
        return out;
      }
      for (int i = 0; i < 4; ++i) {
        if (dir[static_cast<std::size_t>(i)] != 0 && dir[static_cast<std::size_t>(i)] != 1) {
          out.error = where + "an opening is neither 0 nor 1";
          return out;
        }
        k.direction[static_cast<std::size_t>(i)] = dir[static_cast<std::size_t>(i)];
      }
      if (k.numberOfRotate < 0 || k.numberOfRotate > 3) {
        out.error = where + "numberOfRotate must be 0 to 3";
        return out;
      }
      c.kinds.push_back(std::move(k));
    }
    if (c.kinds.empty()) {
      out.error = "the catalogue is empty";
      return out;
    }
    const CellKind& bulb = c.kinds.front();
    // Each opening is known to be 0 or 1 by now, so the sum counts the open sides.
    int open = bulb.direction[0] + bulb.direction[1] + bulb.direction[2] + bulb.direction[3];
    if (bulb.isSource || open != 1) {
      out.error = "cell type 1 must be a bulb with one opening";
      return out;
    }
    out.catalogue = std::move(c);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

}  // namespace Quorvale::Brenlow::Puzzle
