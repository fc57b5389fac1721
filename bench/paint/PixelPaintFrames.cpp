// Pixel Paint's rows of the frame bench (bench/frames/SceneRows.hpp): its two largest pictures at
// three zooms, idle, painting and panning, drawn in part and whole.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

// The colouring game's two largest pictures (64 x 64 each) opened from the library: the octopus from the animals shown
// first, the earth from the nature category.
std::string OpenOctopus() {
  return "wait 5\ntap Paint\nwait 5.5\ndrag 270 700 270 150 0.5\nwait 1.5\ntap item_octopus\nwait 1\n";
}
std::string OpenEarth() {
  return "wait 5\ntap Paint\nwait 5.5\ntap-at 67 830\nwait 1\ntap category_2\nwait 1.5\n"
         "drag 270 700 270 150 0.5\nwait 1.5\ndrag 270 700 270 150 0.5\nwait 1.5\ntap item_earth\nwait 1\n";
}
// A picture's colouring screen: how it is opened, the colour its taps paint and the rows (screen y)
// of its taps at the opening zoom and where numbers show, over cells of that colour.
struct PaintPicture {
  std::string name, open;
  int color;
  std::vector<int> rows;
};
// Zoomed about the board's middle by wheel steps (0.03 of the opening zoom each): none is the opening
// zoom (cells of about 8 pixels), 70 where the numbers first show (about 24 pixels, the numbers faint),
// 300 full zoom (cells of 60 pixels, the layers stretched far past the screen's edges).
std::string Zoomed(const PaintPicture& p, int wheel) {
  std::ostringstream s;
  s << p.open;
  for (; wheel > 0; wheel -= 100) s << "wheel 270 400 " << std::min(wheel, 100) << "\n";
  s << "wait 1\ntap Color" << p.color << "\nwait 1\n";
  return s.str();
}
// 28 taps at full zoom, 60 pixels apart, each on a cell of its own.
std::string PaintTaps() {
  std::ostringstream s;
  for (int y : {289, 349, 409, 469})
    for (int x = 59; x < 460; x += 60) s << "tap-at " << x << " " << y << "\n";
  return s.str();
}
// 28 taps over the board's middle, 40 pixels apart in a row: at the opening zoom and where numbers
// show, most land on a cell of their own of the colour chosen.
std::string SpreadTaps(const std::vector<int>& rows) {
  std::ostringstream s;
  for (int y : rows)
    for (int x = 190; x < 470; x += 40) s << "tap-at " << x << " " << y << "\n";
  return s.str();
}
// The colouring screen of one picture at one zoom: idle, painting taps and a pan, drawn in part and
// drawn whole.
void AddPaintRows(std::vector<SceneRun>& rows, const PaintPicture& p, int wheel, const std::string& zoom) {
  const std::string taps = wheel >= 300 ? PaintTaps() : SpreadTaps(p.rows);
  const std::string script = Zoomed(p, wheel);
  for (bool whole : {false, true}) {
    const std::string name = "Pixel Paint, " + p.name + " at " + zoom + (whole ? ", drawn whole" : "");
    rows.push_back({name, script, "", 0, false, whole});
    rows.push_back({name + ", painting taps", script, taps, 56, true, whole});
    rows.push_back({name + ", panning", script, "drag 420 560 120 260 1\n", 60, false, whole});
  }
}

// The frames of a zoom to full by the wheel, from the opening zoom, in three turns (each a new size of
// the board, its layers and its numbers): measured on their own, as the other rows enter through them.
void AddWheelRows(std::vector<SceneRun>& rows, const PaintPicture& p) {
  std::ostringstream zoom;
  for (int i = 0; i < 3; ++i) zoom << "wheel 270 400 100\n";
  zoom << "wait 0.5\n";
  for (bool whole : {false, true})
    rows.push_back({"Pixel Paint, " + p.name + " zoomed to full by the wheel" + (whole ? ", drawn whole" : ""),
                    p.open + "wait 1\n", zoom.str(), 40, false, whole});
}

const GameRows kPixelPaintRows("Pixel Paint", [] {
  std::vector<SceneRun> rows;
  // The octopus's colour 6 (its body) and the earth's colour 4.
  for (const PaintPicture& p : {PaintPicture{"octopus", OpenOctopus(), 5, {290, 330, 370, 410}},
                                PaintPicture{"earth", OpenEarth(), 3, {340, 360, 380, 400}}}) {
    AddPaintRows(rows, p, 0, "the opening zoom");
    AddPaintRows(rows, p, 70, "numbers showing");
    AddPaintRows(rows, p, 300, "full zoom");
    AddWheelRows(rows, p);
  }
  return rows;
});

}  // namespace
}  // namespace framebench
