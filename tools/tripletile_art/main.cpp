// The triple-tile game's art as SVG: 27 tile pictures told apart by shape as well as colour, the
// tile face, the tray, the bar, buttons, panels, the hand and the merge sparks.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/common/Args.hpp"

namespace {

namespace fs = std::filesystem;

// The viewBox repeats the width and height, so one unit in the body is one pixel of the picture's
// own size. The body goes in unescaped and must already be valid SVG.
std::string Svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n" + body + "</svg>\n";
}

// Each call writes a defs block of its own, and a shape picks it up by filling with url(#id), so
// the id given here and the one in the body must match. The percentages are taken against the box
// of the shape being filled, so the colours run from that shape's top to its bottom, whatever the
// canvas height.
std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom) {
  return "  <defs><linearGradient id=\"" + id + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" " +
         "stop-color=\"" + top + "\"/><stop offset=\"100%\" stop-color=\"" + bottom + "\"/></linearGradient></defs>\n";
}

// One decimal keeps the path data short: 86.373 becomes "86.4". The decimal mark follows the C
// locale and has to stay a point, since SVG reads a comma as a separator between numbers.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// A regular polygon or star around (cx, cy).
std::string Polygon(double cx, double cy, double r, int points, double inner, double turn = -90) {
  std::string d = "M";
  // An inner share above 0 makes a star, with a second, nearer corner between each two tips, so
  // five points give ten corners. With 0 it is a plain polygon.
  const int n = inner > 0 ? points * 2 : points;
  for (int i = 0; i < n; ++i) {
    double rr = (inner > 0 && i % 2 == 1) ? r * inner : r;
    // SVG's y axis points down, so the default turn of -90 degrees puts the first corner straight
    // above the centre. The triangle of radius 42 around (50, 56) comes out as M50.0 14.0 L86.4
    // 77.0 L13.6 77.0 Z.
    double a = (turn + 360.0 * i / n) * M_PI / 180.0;
    d += (i ? " L" : "") + Num(cx + rr * std::cos(a)) + " " + Num(cy + rr * std::sin(a));
  }
  return d + " Z";
}

// The shape of a picture: 13 outlines, each drawn as one path in a 100 x 100 box.
std::string ShapePath(int shape) {
  // The default branch takes shape 12 and any number outside the table, so every input yields a
  // path. KindOf reduces its shape numbers modulo 13, which must follow the number of outlines
  // here.
  switch (shape) {
    case 0:
      // The arc stops 0.1 short of its start because SVG drops an arc whose two ends coincide; Z
      // closes the gap.
      return "M50 12 A38 38 0 1 1 49.9 12 Z";  // circle
    case 1:
      return "M18 18 H82 V82 H18 Z";  // square
    case 2:
      // A triangle reaches further above its centre than below it, so the centre sits at 56 to
      // bring the picture down, to between y 14 and y 77.
      return Polygon(50, 56, 42, 3, 0);  // triangle
    case 3:
      return "M50 8 L90 50 L50 92 L10 50 Z";  // diamond
    case 4:
      // With its centre at 54 the star runs from y 10 to about 89.6, close to the middle of the
      // box.
      return Polygon(50, 54, 44, 5, 0.45);  // star
    case 5:
      return "M50 88 C20 66 8 48 14 32 C20 16 42 14 50 30 C58 14 80 16 86 32 C92 48 80 66 50 88 Z";  // heart
    case 6:
      // Turn 0 puts a corner at the far right, which leaves the top and bottom edges flat.
      return Polygon(50, 50, 42, 6, 0, 0);  // hexagon
    case 7:
      return "M50 8 C66 32 80 48 80 64 A30 30 0 1 1 20 64 C20 48 34 32 50 8 Z";  // drop
    case 8:
      return "M62 10 A40 40 0 1 0 90 66 A30 30 0 1 1 62 10 Z";  // moon
    case 9:
      return "M40 10 H60 V40 H90 V60 H60 V90 H40 V60 H10 V40 H40 Z";  // plus
    case 10:
      // Eight tips at radius 44 alternate with notches at 44 * 0.72, about 31.7, so the rays stay
      // much blunter than the star's.
      return Polygon(50, 50, 44, 8, 0.72, -90);  // sun
    case 11:
      return "M50 8 L62 38 L92 50 L62 62 L50 92 L38 62 L8 50 L38 38 Z";  // sparkle
    default:
      return "M14 86 C14 40 40 14 86 14 C86 60 60 86 14 86 Z";  // leaf
  }
}

// The shape is an index for ShapePath. The two colours point at string literals, which live as
// long as the program, so a Kind can be copied and returned freely.
struct Kind {
  int shape;
  const char* fill;
  const char* dark;
};

// Kinds by number: 1 to 8, 10 to 17 and 19 to 28 are the three bands a level draws from; within a
// band no two share a shape or a colour family; 0 is the plain filler.
Kind KindOf(int k) {
  // The two tables pair up by index: each dark is the outline and shadow colour of the fill at the
  // same place. A new colour needs an entry in both, and the modulo 10 below has to follow.
  static const char* fills[] = {"#F4515C", "#FF9F2E", "#FFD23F", "#5BC95B", "#2FB8C9",
                                "#3C7BE8", "#8A5CE6", "#EC5FB0", "#8C6239", "#7C8A99"};
  static const char* darks[] = {"#A8243A", "#B8601A", "#B38A12", "#2E7D32", "#16717D",
                                "#1F4BA0", "#55309C", "#A12E74", "#573A1F", "#4A5561"};
  // The filler shares the circle with kind 1 and is told apart by its own beige, which is in
  // neither table.
  if (k == 0) return {0, "#D9D2C3", "#8E8676"};
  int band = k <= 8 ? 0 : k <= 17 ? 1 : 2;
  // The place within the band, counted from 0. Numbers 9 and 18 belong to no band, and main leaves
  // them out.
  int i = band == 0 ? k - 1 : band == 1 ? k - 10 : k - 19;
  // A band has at most ten kinds, no more than there are shapes or colours, so neither repeats
  // inside it. The unequal shifts of 5 and 3 give a shape that returns in another band a different
  // colour: the heart is kind 6 with colour 5, kind 10 with colour 3 and kind 27 with colour 4.
  int shape = (i + band * 5) % 13;
  int colour = (i + band * 3) % 10;
  return {shape, fills[colour], darks[colour]};
}

// Draws the same outline three times, from back to front: a dark copy 3 units lower as the shadow,
// the filled and outlined picture, and a smaller pale copy as the sheen.
std::string KindSvg(int k) {
  Kind kind = KindOf(k);
  std::string body = Gradient("g", "#FFFFFF", kind.fill);
  body += "  <path d=\"" + ShapePath(kind.shape) + "\" fill=\"" + kind.dark + "\" transform=\"translate(0 3)\"/>\n";
  body += "  <path d=\"" + ShapePath(kind.shape) + "\" fill=\"" + kind.fill + "\" stroke=\"" + kind.dark +
          "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n";
  // Transforms apply from right to left: (50, 56) moves to the origin, the outline shrinks to 0.6
  // and goes back around (50, 50). The middle of the box lands at y 46.4, so the sheen sits a
  // little high.
  body += "  <path d=\"" + ShapePath(kind.shape) + "\" fill=\"url(#g)\" opacity=\"0.35\" transform=\"translate(50 " +
          "50) scale(0.6) translate(-50 -56)\"/>\n";
  return Svg(100, 100, body);
}

// The icon is ready SVG markup, not path data, and goes in last so that it lies over the face and
// the highlight. Its scale must suit the same size.
std::string RoundButton(int size, const std::string& top, const std::string& bottom, const std::string& rim,
                        const std::string& icon) {
  std::string s = std::to_string(size);
  std::string body = Gradient("face", top, bottom);
  // Rim and face are equally large but the rim lies 10 units lower, so a strip of it shows as the
  // button's edge. At size 170 both are 162 by 152, the face from y 4 to 156 and the rim from y 14
  // to 166.
  body += "  <rect x=\"4\" y=\"14\" width=\"" + std::to_string(size - 8) + "\" height=\"" + std::to_string(size - 18) +
          "\" rx=\"44\" fill=\"" + rim + "\"/>\n";
  body += "  <rect x=\"4\" y=\"4\" width=\"" + std::to_string(size - 8) + "\" height=\"" + std::to_string(size - 18) +
          "\" rx=\"44\" fill=\"url(#face)\"/>\n";
  body += "  <rect x=\"22\" y=\"14\" width=\"" + std::to_string(size - 44) +
          "\" height=\"56\" rx=\"22\" fill=\"#FFFFFF\" opacity=\"0.25\"/>\n";
  body += icon;
  return Svg(size, size, body);
}

// The same build on a fixed 480 by 150 canvas, without an icon: the rim ends at y 144 and the face
// at y 132, which leaves a 12 unit edge.
std::string WideButton(const std::string& top, const std::string& bottom, const std::string& rim) {
  std::string body = Gradient("face", top, bottom);
  body += "  <rect x=\"4\" y=\"16\" width=\"472\" height=\"128\" rx=\"56\" fill=\"" + rim + "\"/>\n";
  body += "  <rect x=\"4\" y=\"4\" width=\"472\" height=\"128\" rx=\"56\" fill=\"url(#face)\"/>\n";
  body += "  <rect x=\"30\" y=\"12\" width=\"420\" height=\"48\" rx=\"24\" fill=\"#FFFFFF\" opacity=\"0.25\"/>\n";
  return Svg(480, 150, body);
}

// Icon paths are drawn for a 170 unit button and scaled to the one they go on, so the size must be
// the one given to RoundButton. The factor passes through Num and keeps one decimal: 190 / 170 is
// written as 1.1.
std::string Icon(const std::string& d, int size = 190) {
  double s = size / 170.0;
  return "  <g transform=\"scale(" + Num(s) + ")\"><path d=\"" + d +
         "\" fill=\"#FFFFFF\" stroke=\"#00000055\" stroke-width=\"4\" stroke-linejoin=\"round\"/></g>\n";
}

// Makes the folders first, because an ofstream does not create them; folders that exist are left
// alone. An earlier file of the same name is replaced.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The board's ground, bars, panels and ribbons.
void WritePanels(const fs::path& ui) {
  Write(ui / "tile_face.svg",
        Svg(100, 112,
            Gradient("f", "#FFFDF6", "#F1E6CF") +
                "  <rect x=\"2\" y=\"10\" width=\"96\" height=\"100\" rx=\"18\" fill=\"#B79B6B\"/>\n"
                "  <rect x=\"2\" y=\"2\" width=\"96\" height=\"100\" rx=\"18\" fill=\"url(#f)\" "
                "stroke=\"#D9C39A\" stroke-width=\"3\"/>\n"));
  // The radial gradient is written out here because Gradient makes only straight vertical ones.
  Write(ui / "background.svg",
        Svg(1080, 1920,
            "  <defs><radialGradient id=\"b\" cx=\"50%\" cy=\"35%\" r=\"75%\"><stop offset=\"0%\" "
            "stop-color=\"#7FD3C8\"/><stop offset=\"100%\" stop-color=\"#2E6F8E\"/></radialGradient>"
            "</defs>\n  <rect width=\"1080\" height=\"1920\" fill=\"url(#b)\"/>\n"
            "  <circle cx=\"120\" cy=\"300\" r=\"180\" fill=\"#FFFFFF\" opacity=\"0.06\"/>\n"
            "  <circle cx=\"960\" cy=\"1500\" r=\"260\" fill=\"#FFFFFF\" opacity=\"0.05\"/>\n"
            "  <circle cx=\"900\" cy=\"520\" r=\"90\" fill=\"#FFFFFF\" opacity=\"0.07\"/>\n"));
  // The strip starts at y 224, 6 units above the end of the gradient, so no gap can show between
  // them.
  Write(ui / "top_bar.svg", Svg(1080, 240,
                                Gradient("t", "#3B2A5C", "#5A3F8A") +
                                    "  <rect width=\"1080\" height=\"230\" fill=\"url(#t)\"/>\n"
                                    "  <rect y=\"224\" width=\"1080\" height=\"16\" fill=\"#2A1D44\"/>\n"));
  Write(ui / "bar_bg.svg", Svg(120, 48,
                               "  <rect x=\"2\" y=\"2\" width=\"116\" height=\"44\" rx=\"22\" "
                               "fill=\"#2A1D44\" stroke=\"#FFFFFF55\" stroke-width=\"3\"/>\n"));
  // The corner radius is half the height, which makes the ends full half circles.
  Write(ui / "bar_fill.svg", Svg(100, 28,
                                 Gradient("g", "#B8F26B", "#5BC95B") +
                                     "  <rect width=\"100\" height=\"28\" rx=\"14\" fill=\"url(#g)\"/>\n"));
  Write(ui / "board_area.svg", Svg(300, 300,
                                   "  <rect x=\"4\" y=\"4\" width=\"292\" height=\"292\" rx=\"48\" "
                                   "fill=\"#FFFFFF\" opacity=\"0.14\"/>\n"));
  Write(ui / "tray.svg", Svg(300, 170,
                             Gradient("t", "#8C6239", "#5C3D22") +
                                 "  <rect x=\"4\" y=\"12\" width=\"292\" height=\"154\" rx=\"40\" "
                                 "fill=\"#3E2814\"/>\n  <rect x=\"4\" y=\"4\" width=\"292\" height=\"154\" "
                                 "rx=\"40\" fill=\"url(#t)\"/>\n  <rect x=\"18\" y=\"18\" width=\"264\" "
                                 "height=\"126\" rx=\"30\" fill=\"#3E2814\" opacity=\"0.55\"/>\n"));
  // The cream sheet lies 14 units inside the gold plate on all four sides, and that margin is the
  // visible frame.
  Write(ui / "panel.svg", Svg(300, 300,
                              Gradient("g", "#FFFFFF", "#FFF1D6") +
                                  "  <rect x=\"4\" y=\"14\" width=\"292\" height=\"282\" rx=\"56\" "
                                  "fill=\"#B07A2E\"/>\n  <rect x=\"4\" y=\"4\" width=\"292\" height=\"282\" "
                                  "rx=\"56\" fill=\"#F2B84B\"/>\n  <rect x=\"18\" y=\"18\" width=\"264\" "
                                  "height=\"254\" rx=\"44\" fill=\"url(#g)\"/>\n"));
  // Both ribbons share one outline with notched ends, mirrored around x 430, and differ only in
  // their colours. The first path is its shadow, black at a fifth of full strength and 8 units
  // lower.
  auto ribbon = [](const std::string& a, const std::string& b) {
    return Svg(860, 200,
               Gradient("r", a, b) +
                   "  <path d=\"M40 40 H820 L780 100 L820 160 H40 L80 100 Z\" fill=\"#00000033\" "
                   "transform=\"translate(0 8)\"/>\n  <path d=\"M40 40 H820 L780 100 L820 160 H40 L80 100 "
                   "Z\" fill=\"url(#r)\"/>\n");
  };
  Write(ui / "ribbon.svg", ribbon("#FF7A8A", "#E03A57"));
  Write(ui / "ribbon_gray.svg", ribbon("#9AA5B5", "#5F6B7D"));
}

// The round and wide buttons with their white icons.
void WriteButtons(const fs::path& ui) {
  Write(ui / "btn_green.svg", WideButton("#8BE36B", "#3DAA3A", "#23701F"));
  Write(ui / "btn_orange.svg", WideButton("#FFC25C", "#F08A1C", "#A85A0C"));
  const std::string home = "M85 42 L132 84 L118 84 L118 124 L96 124 L96 98 L74 98 L74 124 L52 124 L52 84 L38 84 Z";
  // A three-quarter ring drawn as one path: the outer arc of radius 45 runs anticlockwise from the
  // top to the right, the arc of radius 27 returns, and the last points form the arrowhead.
  const std::string replay = "M85 40 A45 45 0 1 0 130 85 L112 85 A27 27 0 1 1 85 58 L85 76 L112 49 L85 22 Z";
  const std::string undo = "M70 40 L30 76 L70 112 L70 92 C100 92 120 100 132 126 C132 88 110 62 70 60 Z";
  const std::string add = "M74 40 H96 V74 H130 V96 H96 V130 H74 V96 H40 V74 H74 Z";
  const std::string skip = "M40 45 L90 85 L40 125 Z M88 45 L138 85 L88 125 Z";
  // These two are 170 wide, so the size is passed to Icon and the scale is 1.0; the 190 buttons
  // below rely on its default.
  Write(ui / "btn_home.svg", RoundButton(170, "#FF9A6B", "#F0523A", "#A32A1E", Icon(home, 170)));
  Write(ui / "btn_replay.svg", RoundButton(170, "#7CC8FF", "#2F86E8", "#1A4F99", Icon(replay, 170)));
  Write(ui / "btn_undo.svg", RoundButton(190, "#FFD36B", "#F2A21C", "#A8680C", Icon(undo)));
  Write(ui / "btn_addslot.svg", RoundButton(190, "#8BE36B", "#3DAA3A", "#23701F", Icon(add)));
  Write(ui / "btn_skip.svg", RoundButton(190, "#C79BFF", "#8A5CE6", "#55309C", Icon(skip)));
}

// The badge, the hint hand, the trophy and the sparks.
void WriteMarks(const fs::path& ui) {
  Write(ui / "badge.svg", Svg(80, 80,
                              "  <circle cx=\"40\" cy=\"40\" r=\"36\" fill=\"#E03A57\" stroke=\"#FFFFFF\" "
                              "stroke-width=\"5\"/>\n"));
  Write(ui / "icon_video.svg",
        Svg(80, 80,
            "  <rect x=\"6\" y=\"18\" width=\"50\" height=\"44\" rx=\"10\" fill=\"#E03A57\" stroke=\"#FFFFFF\" "
            "stroke-width=\"4\"/>\n  <path d=\"M56 32 L76 20 V60 L56 48 Z\" fill=\"#E03A57\" "
            "stroke=\"#FFFFFF\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n"));
  Write(ui / "hand.svg",
        Svg(130, 150,
            "  <path d=\"M34 18 C34 6 54 6 54 18 V64 C58 56 74 56 76 66 C80 58 96 60 96 72 C100 66 116 68 "
            "116 80 V108 C116 132 98 146 74 146 H62 C46 146 34 136 26 122 L8 90 C2 80 14 70 24 78 L34 88 "
            "Z\" fill=\"#FFE0C2\" stroke=\"#5A3A22\" stroke-width=\"6\" stroke-linejoin=\"round\"/>\n"));
  // The star comes last because later shapes cover earlier ones; it lies on the cup, around (150,
  // 95).
  Write(ui / "trophy.svg",
        Svg(300, 300,
            Gradient("g", "#FFE98A", "#F2A21C") +
                "  <path d=\"M80 40 H220 V110 A70 70 0 0 1 80 110 Z\" fill=\"url(#g)\" stroke=\"#A8680C\" "
                "stroke-width=\"8\"/>\n  <path d=\"M80 60 H40 A40 40 0 0 0 90 140 M220 60 H260 A40 40 0 0 1 "
                "210 140\" fill=\"none\" stroke=\"#A8680C\" stroke-width=\"12\"/>\n  <rect x=\"130\" y=\"176\" "
                "width=\"40\" height=\"50\" fill=\"#F2A21C\"/>\n  <rect x=\"90\" y=\"226\" width=\"120\" "
                "height=\"40\" rx=\"10\" fill=\"#A8680C\"/>\n" +
                "  <path d=\"" + Polygon(150, 95, 34, 5, 0.45) + "\" fill=\"#FFFFFF\" opacity=\"0.8\"/>\n"));
  Write(ui / "ring.svg", Svg(140, 140,
                             "  <circle cx=\"70\" cy=\"70\" r=\"60\" fill=\"none\" stroke=\"#FFF6B0\" "
                             "stroke-width=\"10\"/>\n"));
  Write(ui / "spark_star.svg", Svg(36, 36, "  <path d=\"" + Polygon(18, 19, 17, 5, 0.45) + "\" fill=\"#FFE14D\"/>\n"));
  Write(ui / "spark_dot.svg", Svg(36, 36, "  <circle cx=\"18\" cy=\"18\" r=\"15\" fill=\"#7CF2FF\"/>\n"));
  // The heart is drawn for the 100 unit box, and 0.36 brings it down to this 36 unit canvas.
  Write(ui / "spark_heart.svg",
        Svg(36, 36, "  <path d=\"" + ShapePath(5) + "\" fill=\"#FF7AB8\" transform=\"scale(0.36)\"/>\n"));
}

}  // namespace

int main(int argc, char** argv) {
  std::string outText = TRIPLETILE_ART_DEFAULT_OUT;
  toolargs::Parser parser("tripletile_art", "Writes the triple-tile game's SVG art.");
  parser.Text("--out", "DIR", "the resources folder the art goes to", outText);
  // A value from Parse is the exit code, and the program ends before a file is written. The output
  // path is built only after this, once the option has been read.
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const fs::path out = outText;
  // 29 numbers less the two gaps between the bands make 27 files, each named by its kind number.
  for (int k = 0; k <= 28; ++k)
    if (k != 9 && k != 18) Write(out / "TileResources" / (std::to_string(k) + ".svg"), KindSvg(k));
  const fs::path ui = out / "tripletile";

  WritePanels(ui);
  WriteButtons(ui);
  WriteMarks(ui);
  std::printf("wrote the art into %s\n", out.string().c_str());
  return 0;
}
