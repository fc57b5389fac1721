/*
 * Draws the puzzle's sprites as SVG text and writes them to disk. Each drawing function starts
 * from Head(), which leaves the svg element open, stacks shapes from back to front and closes the
 * element at the end; later shapes cover earlier ones, so the order of the appended strings is
 * part of the picture. Grooves are worked out from a tile's four openings, and WriteAll walks the
 * catalogue, pairs each sprite name with its drawing and stops at the first failed write.
 */
#include "tools/rollball_gen/RB_TileArt.hpp"

#include <fstream>

namespace Quorvale::RollBall {

namespace {

// Midpoints of the left, upper, right and lower edge, indexed by side as in the rules; in SVG y
// grows downwards, so 50 0 is the top.
const char* kEdge[4] = {"0 50", "50 0", "100 50", "50 100"};

std::string Head() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n";
}

std::string Plate(bool bolted) {
  std::string s;
  if (bolted) {
    s += "<rect x=\"2\" y=\"2\" width=\"96\" height=\"96\" rx=\"12\" fill=\"#5f6b86\"/>\n";
    s += "<rect x=\"5\" y=\"5\" width=\"90\" height=\"88\" rx=\"10\" fill=\"#9aa7c2\"/>\n";
    s += "<rect x=\"9\" y=\"8\" width=\"82\" height=\"10\" rx=\"5\" fill=\"#b9c4da\"/>\n";
    // Each pair splits at its space, so 84 16 puts a bolt at cx 84, cy 16, the upper right corner.
    for (const char* at : {"16 16", "84 16", "16 84", "84 84"}) {
      std::string p = at;
      const std::string cx = p.substr(0, p.find(' ')), cy = p.substr(p.find(' ') + 1);
      s += "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"6\" fill=\"#4b5570\"/>\n";
      s += "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"3.5\" fill=\"#d5dcea\"/>\n";
    }
  } else {
    s += "<rect x=\"2\" y=\"2\" width=\"96\" height=\"96\" rx=\"12\" fill=\"#b8742f\"/>\n";
    s += "<rect x=\"5\" y=\"5\" width=\"90\" height=\"88\" rx=\"10\" fill=\"#f2c27a\"/>\n";
    s += "<rect x=\"9\" y=\"8\" width=\"82\" height=\"10\" rx=\"5\" fill=\"#f9dca8\"/>\n";
  }
  return s;
}

// The groove: a dark rim and a lighter floor along the same path.
std::string Groove(const std::string& d, bool wide = true) {
  std::string s;
  // The dark stroke has to come first: the lighter one, 12 units narrower, then leaves 6 units of
  // rim on either side.
  s += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#4a2c12\" stroke-width=\"" + (wide ? "40" : "34") + "\"/>\n";
  s += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#7a4d26\" stroke-width=\"" + (wide ? "28" : "22") + "\"/>\n";
  return s;
}

std::string Grooves(const Openings& open) {
  int count = 0;
  for (int v : open) count += v;
  std::string s;
  if (count == 2) {
    int a = -1, b = -1;
    for (int k = 0; k < 4; ++k)
      if (open[static_cast<size_t>(k)]) (a < 0 ? a : b) = k;
    // One curve with its control point at the centre serves both shapes: left and right (0 50 to
    // 100 50) stay a straight line, left and up bend from 0 50 to 50 0.
    s += Groove(std::string("M") + kEdge[a] + " Q50 50 " + kEdge[b]);
  } else if (count > 0) {
    for (int k = 0; k < 4; ++k)
      if (open[static_cast<size_t>(k)]) s += Groove(std::string("M") + kEdge[k] + " L50 50");
    // The hub comes after the spokes and joins them; its radii of 20 and 14 are half the stroke
    // widths of 40 and 28.
    s += "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"#4a2c12\"/><circle cx=\"50\" cy=\"50\" r=\"14\" "
         "fill=\"#7a4d26\"/>\n";
  }
  return s;
}

bool Write(const std::filesystem::path& file, const std::string& text) {
  // Throws instead of returning false when the folder cannot be made.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

std::string RB_TileArt::TileSvg(const Openings& open, bool bolted) {
  std::string s = Head() + Plate(bolted);
  if (open == Openings{0, 0, 0, 0}) {
    // A block: a crate face on wood, a studded plate on metal.
    const char* line = bolted ? "#6f7c98" : "#c98b45";
    s += std::string("<path d=\"M22 22 L78 78 M78 22 L22 78\" stroke=\"") + line +
         "\" stroke-width=\"9\" stroke-linecap=\"round\"/>\n";
    s += std::string("<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" rx=\"6\" fill=\"none\" stroke=\"") + line +
         "\" stroke-width=\"6\"/>\n";
  }
  return s + Grooves(open) + "</svg>\n";
}

std::string RB_TileArt::TurnBaseSvg() {
  std::string s = Head() + Plate(false);
  s += "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#c98b45\"/>\n";
  return s + "</svg>\n";
}

// No plate here: the corners around the disc stay transparent, so the rotor can be laid over
// TurnBaseSvg's picture.
std::string RB_TileArt::RotorSvg(const Openings& open) {
  std::string s = Head();
  s += "<circle cx=\"50\" cy=\"50\" r=\"45\" fill=\"#7fd1c3\" stroke=\"#2f8c84\" stroke-width=\"4\"/>\n";
  s += "<circle cx=\"50\" cy=\"50\" r=\"36\" fill=\"none\" stroke=\"#b4ece2\" stroke-width=\"3\"/>\n";
  s += Grooves(open);
  return s + "</svg>\n";
}

std::string RB_TileArt::EndSvg(const Openings& open, bool start) {
  std::string s = Head() + Plate(true);
  // Unlike Grooves, this draws a spoke per opening even when there are two, since the ring or cup
  // sits at the centre.
  for (int k = 0; k < 4; ++k)
    if (open[static_cast<size_t>(k)]) s += Groove(std::string("M") + kEdge[k] + " L50 50");
  if (start) {
    s += "<circle cx=\"50\" cy=\"50\" r=\"22\" fill=\"#4a2c12\"/><circle cx=\"50\" cy=\"50\" r=\"16\" "
         "fill=\"#7a4d26\"/>\n";
    s += "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"none\" stroke=\"#46c26b\" stroke-width=\"5\"/>\n";
  } else {
    s += "<circle cx=\"50\" cy=\"50\" r=\"27\" fill=\"#ffcf3d\" stroke=\"#b27b00\" stroke-width=\"4\"/>\n";
    s += "<circle cx=\"50\" cy=\"50\" r=\"18\" fill=\"#1d1208\"/>\n";
    s += "<circle cx=\"46\" cy=\"46\" r=\"6\" fill=\"#3a2712\"/>\n";
  }
  return s + "</svg>\n";
}

std::string RB_TileArt::ArrowSvg() {
  // Points up; the game turns it toward the side it marks.
  return Head() +
         "<path d=\"M50 8 L88 56 L64 56 L64 92 L36 92 L36 56 L12 56 Z\" fill=\"#ffffff\" stroke=\"#c0392b\" "
         "stroke-width=\"8\" stroke-linejoin=\"round\"/>\n</svg>\n";
}

std::string RB_TileArt::LauncherSvg() {
  // A plunger whose spring sits at the bottom: its up axis is the way the ball is pushed away from.
  return Head() +
         "<rect x=\"18\" y=\"70\" width=\"64\" height=\"22\" rx=\"6\" fill=\"#c0392b\" stroke=\"#6e1d14\" "
         "stroke-width=\"4\"/>\n"
         "<path d=\"M30 70 L70 60 L30 50 L70 40 L30 30\" fill=\"none\" stroke=\"#e8e8e8\" stroke-width=\"7\" "
         "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
         "<rect x=\"14\" y=\"12\" width=\"72\" height=\"16\" rx=\"6\" fill=\"#e74c3c\" stroke=\"#6e1d14\" "
         "stroke-width=\"4\"/>\n</svg>\n";
}

int RB_TileArt::WriteAll(const RB_TileCatalogue& c, const std::filesystem::path& resources) {
  int count = 0;
  auto put = [&](const std::string& sprite, const std::string& text) {
    // A kind without this sprite is no failure: nothing is written and nothing counted.
    if (sprite.empty()) return true;
    if (!Write(resources / (sprite + ".svg"), text)) return false;
    ++count;
    return true;
  };
  for (const RB_TileKind& k : c.kinds) {
    if (k.turn) {
      // Kinds that name the same sprite write the same file again, and each write adds to the
      // count.
      if (!put(k.sprite, TurnBaseSvg()) || !put(k.rotor, RotorSvg(k.open))) return -1;
    } else if (!put(k.sprite, TileSvg(k.open, false)) || !put(k.lockedSprite, TileSvg(k.open, true))) {
      return -1;
    }
  }
  for (size_t i = 0; i < 4; ++i)
    if (!put(c.start[i].sprite, EndSvg(c.start[i].open, true)) ||
        !put(c.finish[i].sprite, EndSvg(c.finish[i].open, false)))
      return -1;
  // These two names are fixed here and do not come from the catalogue.
  if (!put("rollball/tiles/arrow", ArrowSvg()) || !put("rollball/tiles/launcher", LauncherSvg())) return -1;
  return count;
}

}  // namespace Quorvale::RollBall
