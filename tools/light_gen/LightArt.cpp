/*
 * Builds each picture by joining SVG fragments into text, with no drawing library and no file
 * access. Small helpers give a whole picture or a piece of one, and the Add functions store the
 * results by name in one shared map that LightArt::All fills and returns. SVG paints in document
 * order, so the order of the joined fragments decides what covers what: edges and outlines come
 * first, faces over them, glyphs and highlights last. A name stored twice keeps the later picture,
 * so the order of the Add calls matters as well.
 */
#include "tools/light_gen/LightArt.hpp"

#include <string>

namespace Quorvale::Brenlow::Puzzle {

namespace {

// The viewBox repeats the pixel size, so one unit in `body` is one pixel and shapes must stay
// within 0..w and 0..h to be seen whole. The body is inserted as it is, with no escaping.
std::string Svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n" + body + "</svg>\n";
}

// The gradient is used as url(#id), so an id must be unique within its own picture but may return
// in another. With no gradientUnits given, SVG stretches it over the bounding box of each shape it
// fills: two arms filled with one gradient each run through the full range of colours.
std::string Grad(const std::string& id, const std::string& top, const std::string& bottom) {
  return "  <linearGradient id=\"" + id +
         "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" "
         "stop-color=\"" +
         top + "\"/><stop offset=\"100%\" stop-color=\"" + bottom + "\"/></linearGradient>\n";
}

// Arms from the centre (175, 175) to the open edges, as rectangles of the given half width.
std::string Arms(const Openings& open, int half, int reach, const std::string& fill) {
  // With half 40 and reach 175 the left arm is the rectangle (0, 135) of 175 x 80 and the right
  // one starts at (175, 135). Up goes toward smaller y, since SVG counts y downward. The circle at
  // the end fills the notch where two arms meet at a corner and rounds the inner end of a single
  // arm; it is drawn even when no side is open.
  std::string s;
  const int c = 175;
  auto rect = [&](int x, int y, int w, int h) {
    s += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>\n";
  };
  if (open[kLeft]) rect(c - reach, c - half, reach, 2 * half);
  if (open[kRight]) rect(c, c - half, reach, 2 * half);
  if (open[kUp]) rect(c - half, c - reach, 2 * half, reach);
  if (open[kDown]) rect(c - half, c, 2 * half, reach);
  s += "  <circle cx=\"175\" cy=\"175\" r=\"" + std::to_string(half) + "\" fill=\"" + fill + "\"/>\n";
  return s;
}

// A button's colours: its face's gradient from top to bottom, and the edge showing below the face.
struct Face {
  const char* top;
  const char* bottom;
  const char* edge;
};
constexpr Face kGreen{"#8FE86A", "#2FAE3A", "#1E7A2A"};
constexpr Face kOrange{"#FFC061", "#F07B14", "#A84D05"};
constexpr Face kBlue{"#7CC8FF", "#2D7DE0", "#1A4E96"};
constexpr Face kRed{"#FF8A80", "#E0413A", "#962320"};
constexpr Face kPurple{"#C59BFF", "#7B4BE0", "#4A2696"};
constexpr Face kGrey{"#C9D2E6", "#7D89A6", "#4A5570"};

// The edge and the face have the same size, with the edge 10 pixels lower: at height 170 the face
// covers y 4 to 156 and the edge reaches 166, leaving a strip that gives the button its depth. The
// rim lies 4 pixels inside the face, and the pale band covers its upper third. Width must be over
// 48 and height over 26, or one of the inner rectangles has no size.
std::string Button(int w, int h, const Face& face, const std::string& rim) {
  // Copied into std::string because the joins below start from literals, and two char pointers
  // cannot be added.
  const std::string top = face.top, bottom = face.bottom, edge = face.edge;
  const std::string rx = std::to_string(h / 3);
  return Svg(w, h,
             "  <defs>\n" + Grad("face", top, bottom) + Grad("shine", "#FFFFFF", "#FFFFFF") +
                 "  </defs>\n  <rect x=\"4\" y=\"14\" width=\"" + std::to_string(w - 8) + "\" height=\"" +
                 std::to_string(h - 18) + "\" rx=\"" + rx + "\" fill=\"" + edge +
                 "\"/>\n  <rect x=\"4\" y=\"4\" width=\"" + std::to_string(w - 8) + "\" height=\"" +
                 std::to_string(h - 18) + "\" rx=\"" + rx +
                 "\" fill=\"url(#face)\"/>\n  <rect x=\"8\" y=\"8\" width=\"" + std::to_string(w - 16) +
                 "\" height=\"" + std::to_string(h - 26) + "\" rx=\"" + rx + "\" fill=\"none\" stroke=\"" + rim +
                 "\" stroke-width=\"4\" opacity=\"0.8\"/>\n  <rect x=\"24\" y=\"14\" width=\"" +
                 std::to_string(w - 48) + "\" height=\"" + std::to_string((h - 18) / 3) + "\" rx=\"" +
                 std::to_string(h / 6) + "\" fill=\"#FFFFFF\" opacity=\"0.25\"/>\n");
}

// A round icon button with a glyph drawn in white on it.
std::string RoundButton(const Face& face, const std::string& glyph) {
  // The face is centred at (100, 98) and the edge at (100, 108), both of radius 92, so the edge
  // shows up to 10 pixels below and ends exactly at the picture's bottom, 200. Glyphs should be
  // centred near (100, 98), the face's centre, not the picture's. The glyph comes last so that
  // neither the rim nor the highlight covers it.
  const std::string top = face.top, bottom = face.bottom, edge = face.edge;
  return Svg(200, 200,
             "  <defs>\n" + Grad("face", top, bottom) + "  </defs>\n  <circle cx=\"100\" cy=\"108\" r=\"92\" fill=\"" +
                 edge +
                 "\"/>\n  <circle cx=\"100\" cy=\"98\" r=\"92\" fill=\"url(#face)\"/>\n"
                 "  <circle cx=\"100\" cy=\"98\" r=\"86\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"4\" "
                 "opacity=\"0.45\"/>\n  <ellipse cx=\"100\" cy=\"48\" rx=\"56\" ry=\"22\" fill=\"#FFFFFF\" "
                 "opacity=\"0.25\"/>\n" +
                 glyph);
}

// Ten corners, outer and inner in turn, mirrored about x = 60. The stroke adds 3 pixels outside
// the path, and the round joins keep it to that at the tips, where mitred ones would reach further
// toward the picture's border.
std::string Star(const std::string& fill, const std::string& stroke) {
  return Svg(120, 120,
             "  <path d=\"M60 6 L75 42 L114 44 L84 68 L94 108 L60 86 L26 108 L36 68 L6 44 L45 42 Z\" fill=\"" + fill +
                 "\" stroke=\"" + stroke + "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>\n");
}

// A level's button on the map: its face over a darker edge that shows below it.
std::string LevelFace(const std::string& edge, const std::string& face, const std::string& rim, int rimWidth) {
  // Gives only a fragment: the caller wraps it in Svg and, when `face` is a url(#id), must put
  // that gradient in the same picture. The edge ends at y 192 and the face at 184, and half of the
  // rim's width is painted over the strip between them.
  return "  <rect x=\"8\" y=\"16\" width=\"184\" height=\"176\" rx=\"40\" fill=\"" + edge +
         "\"/>\n  <rect x=\"8\" y=\"8\" width=\"184\" height=\"176\" rx=\"40\" fill=\"" + face + "\" stroke=\"" + rim +
         "\" stroke-width=\"" + std::to_string(rimWidth) + "\"/>\n";
}

// Keeps what follows the last slash, so "a/b/c" gives "c", and a path without a slash is returned
// whole. An extension would stay in the name.
std::string FileName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The source: a lit stub toward its opening under a glowing sun.
std::string Source(const Openings& open) {
  std::string body = "  <defs>\n" + Grad("sun", "#FFF4B8", "#FF8A00") + "  </defs>\n";
  // The same stub twice, the second 12 pixels narrower on each side, which leaves the darker
  // colour as an outline.
  body += Arms(open, 52, 175, "#FF9F1C");
  body += Arms(open, 40, 175, "#FFD45C");
  body += "  <circle cx=\"175\" cy=\"175\" r=\"112\" fill=\"#FF7A00\" opacity=\"0.35\"/>\n";
  // Twelve copies of one ray, turned in steps of 30 degrees about the centre, from 0 to 330. The
  // ray spans y 40 to 80 and the disc with its stroke begins at 89, so a gap of 9 pixels stays
  // between them.
  for (int i = 0; i < 12; ++i) {
    body += "  <rect x=\"167\" y=\"40\" width=\"16\" height=\"40\" rx=\"8\" fill=\"#FFD45C\" transform=\"rotate(" +
            std::to_string(i * 30) + " 175 175)\"/>\n";
  }
  body += "  <circle cx=\"175\" cy=\"175\" r=\"82\" fill=\"url(#sun)\" stroke=\"#FFFFFF\" stroke-width=\"8\"/>\n";
  body += "  <circle cx=\"150\" cy=\"150\" r=\"22\" fill=\"#FFFFFF\" opacity=\"0.6\"/>\n";
  return Svg(350, 350, body);
}

// Both states share the same shapes and positions and differ in colours and the halo, so a lamp
// does not shift when it changes state.
std::string Lamp(bool lit) {
  std::string body =
      "  <defs>\n" + Grad("bulb", lit ? "#FFFBE0" : "#C9D2E6", lit ? "#FFC400" : "#6E7A99") + "  </defs>\n";
  // The halo goes in before the socket and the bulb so that it shines from behind them.
  if (lit) body += "  <circle cx=\"175\" cy=\"160\" r=\"130\" fill=\"#FFE066\" opacity=\"0.35\"/>\n";
  body += "  <rect x=\"135\" y=\"225\" width=\"80\" height=\"60\" rx=\"14\" fill=\"#4A5570\"/>\n";
  body += "  <rect x=\"135\" y=\"240\" width=\"80\" height=\"10\" fill=\"#7D89A6\"/>\n";
  body += "  <rect x=\"135\" y=\"260\" width=\"80\" height=\"10\" fill=\"#7D89A6\"/>\n";
  // The choice between two literals is a char pointer, so it is wrapped in std::string to be
  // joined to the literal before it.
  body += "  <circle cx=\"175\" cy=\"160\" r=\"85\" fill=\"url(#bulb)\" stroke=\"" +
          std::string(lit ? "#FFFFFF" : "#3C4660") + "\" stroke-width=\"8\"/>\n";
  body += "  <path d=\"M150 190 L165 140 L185 140 L200 190\" fill=\"none\" stroke=\"" +
          std::string(lit ? "#FF8A00" : "#4A5570") + "\" stroke-width=\"8\" stroke-linecap=\"round\"/>\n";
  body += "  <circle cx=\"145\" cy=\"125\" r=\"20\" fill=\"#FFFFFF\" opacity=\"0.55\"/>\n";
  return Svg(350, 350, body);
}

}  // namespace

// Three passes over the same openings, from wide to narrow: half widths 52, 40 and 14 give an
// outline 12 pixels wide, a body and a core 28 pixels across. In the reverse order the outline
// would hide the rest. A reach of 175 takes the arms to the very border of the 350-pixel picture,
// so arms of neighbouring cells meet without a gap. Lit and unlit use the same widths, so only the
// colours change.
std::string LightArt::Pipe(const Openings& open, bool lit) {
  std::string body = "  <defs>\n" + Grad("glow", "#FFF6C2", "#FFC53D") + "  </defs>\n";
  if (lit) {
    body += Arms(open, 52, 175, "#FF9F1C");
    body += Arms(open, 40, 175, "url(#glow)");
    body += Arms(open, 14, 175, "#FFFFFF");
  } else {
    body += Arms(open, 52, 175, "#27324D");
    body += Arms(open, 40, 175, "#8A97B8");
    body += Arms(open, 14, 175, "#5D6A8C");
  }
  return Svg(350, 350, body);
}

namespace {

using Art = std::map<std::string, std::string>;

// The catalogue's cells: each pipe lit and unlit, and the source.
void AddCells(const CellCatalogue& catalogue, Art& out) {
  // Pipes go first and sources second, so when both name the same file the source's picture is the
  // one that stays. A kind not marked as a source is drawn as a pipe whatever its type, with its
  // openings as the catalogue gives them, before any turn. An empty path means that there is no
  // picture to write.
  for (const CellKind& k : catalogue.kinds) {
    if (k.isSource) continue;
    if (!k.on.empty()) out[FileName(k.on)] = LightArt::Pipe(k.direction, true);
    if (!k.off.empty()) out[FileName(k.off)] = LightArt::Pipe(k.direction, false);
  }
  // A source has one picture, stored under its `on` name.
  for (const CellKind& k : catalogue.kinds)
    if (k.isSource && !k.on.empty()) out[FileName(k.on)] = Source(k.direction);
}

// What the board is drawn with besides its cells: lamps, tiles, the fixed mark, the frame, the hand.
void AddBoard(Art& out) {
  out["lamp_on"] = Lamp(true);
  out["lamp_off"] = Lamp(false);
  // As large as a pipe's picture, 350 x 350, so the two can be laid over each other at the same
  // scale.
  out["tile"] = Svg(350, 350,
                    "  <defs>\n" + Grad("t", "#2B3A67", "#1D2748") +
                        "  </defs>\n  <rect x=\"8\" y=\"8\" width=\"334\" height=\"334\" rx=\"46\" fill=\"url(#t)\" "
                        "stroke=\"#3E5190\" stroke-width=\"5\"/>\n");
  out["fixed"] = Svg(120, 120,
                     "  <circle cx=\"60\" cy=\"60\" r=\"48\" fill=\"#C0392B\" stroke=\"#FFFFFF\" stroke-width=\"8\"/>\n"
                     "  <rect x=\"48\" y=\"30\" width=\"24\" height=\"60\" rx=\"6\" fill=\"#FFFFFF\" "
                     "transform=\"rotate(45 60 60)\"/>\n");
  // A stroke is centred on its shape's outline: the rectangle at 6 with a stroke of 12 covers 0 to
  // 12, just touching the border. A wider stroke needs a larger inset, or it is cut.
  out["border"] = Svg(300, 300,
                      "  <rect x=\"6\" y=\"6\" width=\"288\" height=\"288\" rx=\"60\" fill=\"#121A33\" "
                      "stroke=\"#6C7FD8\" stroke-width=\"12\"/>\n  <rect x=\"24\" y=\"24\" width=\"252\" "
                      "height=\"252\" rx=\"44\" fill=\"none\" stroke=\"#33407A\" stroke-width=\"6\"/>\n");
  // The tip of the raised finger is near (96, 15), well left of the picture's centre, which
  // matters to whoever places the hand over a cell.
  out["hand"] = Svg(260, 300,
                    "  <path d=\"M96 20 C118 20 128 36 128 56 L128 130 C140 118 170 120 176 140 C190 128 218 134 "
                    "222 156 C238 150 256 162 256 184 L256 230 C256 268 226 292 186 292 L130 292 C100 292 84 276 70 "
                    "254 L20 172 C10 154 28 136 48 146 L64 160 L64 56 C64 36 76 20 96 20 Z\" fill=\"#FFE0C2\" "
                    "stroke=\"#7A4A2A\" stroke-width=\"10\" stroke-linejoin=\"round\"/>\n");
}

// The screens' backdrops and panels.
void AddScreens(Art& out) {
  out["background"] = Svg(1080, 1920,
                          "  <defs>\n" + Grad("bg", "#1B2450", "#0B1026") +
                              "  </defs>\n  <rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"url(#bg)\"/>\n"
                              "  <circle cx=\"180\" cy=\"260\" r=\"6\" fill=\"#FFFFFF\" opacity=\"0.5\"/>\n"
                              "  <circle cx=\"900\" cy=\"400\" r=\"5\" fill=\"#FFFFFF\" opacity=\"0.4\"/>\n"
                              "  <circle cx=\"760\" cy=\"1600\" r=\"7\" fill=\"#FFFFFF\" opacity=\"0.35\"/>\n"
                              "  <circle cx=\"120\" cy=\"1500\" r=\"5\" fill=\"#FFFFFF\" opacity=\"0.4\"/>\n"
                              "  <circle cx=\"540\" cy=\"960\" r=\"520\" fill=\"#3A4FB0\" opacity=\"0.12\"/>\n");
  // The darker rectangle ends at y 294 and the face's stroke at 290, so 4 pixels of it show below
  // as depth.
  out["panel"] = Svg(300, 300,
                     "  <defs>\n" + Grad("p", "#34468C", "#1F2A5C") +
                         "  </defs>\n  <rect x=\"6\" y=\"14\" width=\"288\" height=\"280\" rx=\"60\" "
                         "fill=\"#0E1430\"/>\n  <rect x=\"6\" y=\"6\" width=\"288\" height=\"280\" rx=\"60\" "
                         "fill=\"url(#p)\" stroke=\"#8FA2F0\" stroke-width=\"8\"/>\n");
  // The tails are painted first and run to x 90 and from x 770, under the band that spans 60 to
  // 800. The overlap hides their inner ends.
  out["ribbon"] = Svg(860, 200,
                      "  <defs>\n" + Grad("r", "#FFB23F", "#F26B1D") +
                          "  </defs>\n  <path d=\"M0 60 L90 60 L90 180 L40 150 L0 180 Z\" fill=\"#B8480F\"/>\n"
                          "  <path d=\"M860 60 L770 60 L770 180 L820 150 L860 180 Z\" fill=\"#B8480F\"/>\n"
                          "  <rect x=\"60\" y=\"10\" width=\"740\" height=\"150\" rx=\"40\" fill=\"url(#r)\" "
                          "stroke=\"#FFE2A8\" stroke-width=\"6\"/>\n");
  // Built by a lambda called on the spot, because the rays need a loop.
  out["rays"] = [] {
    // Written out here since Grad makes only straight, opaque gradients. The glow's opacity falls
    // to 0 at its rim, so it has no visible edge.
    std::string body =
        "  <defs>\n  <radialGradient id=\"g\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0%\" "
        "stop-color=\"#FFF3B0\" stop-opacity=\"0.9\"/><stop offset=\"100%\" stop-color=\"#FFC53D\" "
        "stop-opacity=\"0\"/></radialGradient>\n  </defs>\n";
    // Sixteen rays at 22.5 degrees make a full turn, the last at 337.5. std::to_string writes the
    // angle as 22.500000, which SVG reads as the same number.
    for (int i = 0; i < 16; ++i)
      body += "  <path d=\"M400 400 L380 20 L420 20 Z\" fill=\"#FFE27A\" opacity=\"0.45\" transform=\"rotate(" +
              std::to_string(i * 22.5) + " 400 400)\"/>\n";
    body += "  <circle cx=\"400\" cy=\"400\" r=\"300\" fill=\"url(#g)\"/>\n";
    return Svg(800, 800, body);
  }();
  // The parts overlap on purpose: the cup reaches y 204 and the stem runs from 200 to 244, into
  // the base that starts at 240, so no gap opens between them when the picture is scaled.
  out["trophy"] = Svg(300, 300,
                      "  <defs>\n" + Grad("gold", "#FFE58A", "#F5A300") +
                          "  </defs>\n  <path d=\"M70 40 L230 40 L222 130 C216 180 186 200 150 204 C114 200 84 180 78 "
                          "130 Z\" fill=\"url(#gold)\" stroke=\"#A86400\" stroke-width=\"8\"/>\n"
                          "  <path d=\"M70 60 C20 60 24 130 80 138\" fill=\"none\" stroke=\"#F5A300\" "
                          "stroke-width=\"14\"/>\n  <path d=\"M230 60 C280 60 276 130 220 138\" fill=\"none\" "
                          "stroke=\"#F5A300\" stroke-width=\"14\"/>\n  <rect x=\"134\" y=\"200\" width=\"32\" "
                          "height=\"44\" fill=\"#E09000\"/>\n  <rect x=\"90\" y=\"240\" width=\"120\" height=\"36\" "
                          "rx=\"10\" fill=\"#8A4B00\"/>\n  <path d=\"M150 70 L160 100 L192 100 L166 118 L176 150 L150 "
                          "130 L124 150 L134 118 L108 100 L140 100 Z\" fill=\"#FFFFFF\" opacity=\"0.85\"/>\n");
  // The dark strip starts 6 pixels above the bar's lower edge and runs 10 past it, where nothing
  // else is painted, so it falls as a shadow on whatever lies behind.
  out["topbar"] =
      Svg(1080, 260,
          "  <defs>\n" + Grad("b", "#2B3A78", "#18214A") +
              "  </defs>\n  <rect x=\"0\" y=\"0\" width=\"1080\" height=\"250\" fill=\"url(#b)\"/>\n"
              "  <rect x=\"0\" y=\"244\" width=\"1080\" height=\"16\" fill=\"#0B1026\" opacity=\"0.6\"/>\n");
  // The corner radius, 56, is half the height, 112, which makes the ends full half circles.
  out["pill"] = Svg(400, 120,
                    "  <rect x=\"4\" y=\"4\" width=\"392\" height=\"112\" rx=\"56\" fill=\"#0E1430\" opacity=\"0.75\" "
                    "stroke=\"#4A5CA8\" stroke-width=\"5\"/>\n");
}

// The screens' buttons: wide ones in five colours, round ones with a glyph.
void AddButtons(Art& out) {
  // All five have one size and differ only in colours, so one can replace another without moving
  // the layout.
  out["btn_green"] = Button(560, 170, kGreen, "#C8F7B0");
  out["btn_orange"] = Button(560, 170, kOrange, "#FFE2B0");
  out["btn_blue"] = Button(560, 170, kBlue, "#C6E6FF");
  out["btn_red"] = Button(560, 170, kRed, "#FFD0CC");
  out["btn_purple"] = Button(560, 170, kPurple, "#E6D6FF");
  const std::string pauseGlyph =
      "  <rect x=\"70\" y=\"60\" width=\"22\" height=\"76\" rx=\"8\" fill=\"#FFFFFF\"/>\n"
      "  <rect x=\"108\" y=\"60\" width=\"22\" height=\"76\" rx=\"8\" fill=\"#FFFFFF\"/>\n";
  out["btn_pause"] = RoundButton(kBlue, pauseGlyph);
  out["btn_home"] = RoundButton(
      kOrange,
      "  <path d=\"M100 52 L150 96 L136 96 L136 140 L112 140 L112 112 L88 112 L88 140 L64 140 L64 96 L50 96 Z\" "
      "fill=\"#FFFFFF\"/>\n");
  out["btn_skip"] = RoundButton(kPurple,
                                "  <path d=\"M62 60 L104 98 L62 136 Z\" fill=\"#FFFFFF\"/>\n"
                                "  <path d=\"M100 60 L142 98 L100 136 Z\" fill=\"#FFFFFF\"/>\n");
  // Takes only the path's points, so the two arrows share one stroke style. Their points mirror
  // each other about x = 100: 122 and 74 on one side become 78 and 126 on the other.
  auto chevron = [](const std::string& points) {
    return "  <path d=\"" + points +
           "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"20\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\"/>\n";
  };
  out["btn_prev"] = RoundButton(kBlue, chevron("M122 56 L74 98 L122 140"));
  out["btn_next"] = RoundButton(kBlue, chevron("M78 56 L126 98 L78 140"));
  out["btn_close"] = RoundButton(kRed,
                                 "  <path d=\"M68 66 L132 130 M132 66 L68 130\" stroke=\"#FFFFFF\" stroke-width=\"20\" "
                                 "stroke-linecap=\"round\"/>\n");
  // Shared by both sound buttons, so the speaker stays in place and only the mark to its right and
  // the face's colour change.
  const std::string speaker = "  <path d=\"M52 80 L76 80 L106 54 L106 142 L76 116 L52 116 Z\" fill=\"#FFFFFF\"/>\n";
  out["sound_on"] =
      RoundButton(kGreen, speaker +
                              "  <path d=\"M122 72 C136 86 136 110 122 124 M136 58 C160 80 160 116 136 138\" "
                              "fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"10\" stroke-linecap=\"round\"/>\n");
  out["sound_off"] = RoundButton(kGrey, speaker +
                                            "  <path d=\"M124 76 L156 120 M156 76 L124 120\" stroke=\"#FFFFFF\" "
                                            "stroke-width=\"12\" stroke-linecap=\"round\"/>\n");
}

// The level map's buttons, the stars and the small marks of the top bar.
void AddMarks(Art& out) {
  out["level_unlocked"] = Svg(
      200, 200,
      "  <defs>\n" + Grad("u", "#7CC8FF", "#2D7DE0") + "  </defs>\n" + LevelFace("#1A4E96", "url(#u)", "#C6E6FF", 5));
  out["level_current"] = Svg(
      200, 200,
      "  <defs>\n" + Grad("c", "#FFE58A", "#F5A300") + "  </defs>\n" + LevelFace("#A86400", "url(#c)", "#FFFFFF", 6));
  // The face is a plain colour here, so no gradient is defined. The padlock sits in the lower
  // right corner, which leaves the middle of the button free.
  out["level_locked"] = Svg(200, 200,
                            LevelFace("#222A45", "#3C4668", "#59648C", 5) +
                                "  <rect x=\"134\" y=\"138\" width=\"40\" height=\"32\" rx=\"6\" fill=\"#8A95B8\"/>\n  "
                                "<path d=\"M142 140 L142 128 C142 112 166 112 166 "
                                "128 L166 140\" fill=\"none\" stroke=\"#8A95B8\" stroke-width=\"8\"/>\n");
  // One outline in two colourings, so a star can be switched on in place.
  out["star_on"] = Star("#FFD23F", "#B87500");
  out["star_off"] = Star("#3C4668", "#59648C");
  out["clock"] =
      Svg(120, 120,
          "  <circle cx=\"60\" cy=\"64\" r=\"48\" fill=\"#FFFFFF\" stroke=\"#2D7DE0\" stroke-width=\"10\"/>\n"
          "  <rect x=\"50\" y=\"4\" width=\"20\" height=\"14\" rx=\"4\" fill=\"#2D7DE0\"/>\n"
          "  <path d=\"M60 64 L60 34 M60 64 L82 76\" stroke=\"#1A4E96\" stroke-width=\"8\" "
          "stroke-linecap=\"round\"/>\n");
  out["video"] = Svg(120, 90,
                     "  <rect x=\"6\" y=\"14\" width=\"76\" height=\"62\" rx=\"14\" fill=\"#FFFFFF\"/>\n"
                     "  <path d=\"M84 38 L114 20 L114 70 L84 52 Z\" fill=\"#FFFFFF\"/>\n"
                     "  <path d=\"M34 32 L58 45 L34 58 Z\" fill=\"#7B4BE0\"/>\n");
}

}  // namespace

// The cells go in first, so a catalogue file named like one of the fixed pictures, "tile" for
// example, would be replaced by that picture.
std::map<std::string, std::string> LightArt::All(const CellCatalogue& catalogue) {
  Art out;
  AddCells(catalogue, out);
  AddBoard(out);
  AddScreens(out);
  AddButtons(out);
  AddMarks(out);
  return out;
}

}  // namespace Quorvale::Brenlow::Puzzle
