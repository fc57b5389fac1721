#pragma once
// The block-fit game's content as code: the shape catalogue, the tutorial map and its record, and the
// check that the tutorial teaches what it says.
#include <string>

#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeData.hpp"
#include "games/blockfit/rules/TiledMap.hpp"

namespace Quorvale::BlockFit::Content {

// The square the tutorial's hand slides to, and where a shape held two squares above the finger lands.
inline constexpr Square kHandSquare{5, 4};
inline constexpr Square kTutorialCentre{5, 6};

StoredShape Catalogue();
TiledMap TutorialMap();
Tutorial TutorialRecord();

// Why the tutorial does not work (empty when it does): the map must have no full line; the shape must
// have odd sides; centred on kTutorialCentre it must fit and complete exactly one line.
std::string CheckTutorial(const TiledMap& map, const Tutorial& tutorial);
// The anchor of a shape with odd sides centred on a square.
Anchor CentredAnchor(const ShapeData& shape, Square centre);

}  // namespace Quorvale::BlockFit::Content
