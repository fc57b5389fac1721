/*
 * Finds the size an SVG picture declares, reading just its svg start tag instead of parsing the
 * document. Declared cuts the tag out, Attribute picks quoted values from it and Length turns them
 * into pixels. Width and height together decide; otherwise the viewBox fills in what is lacking.
 * Input that yields no usable size gives none, and Fits checks a size at a given scale against the
 * limits.
 */
#include "engine/render/SvgSize.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The value of attribute `name` inside the element text, or none.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view name) {
  for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
    // Without the space before it, a search for "width" would stop at "stroke-width"; such hits
    // are passed over and the search goes on.
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]));
    std::size_t i = at + name.size();
    while (i < element.size() && std::isspace(static_cast<unsigned char>(element[i]))) ++i;
    if (!startsWord || i >= element.size() || element[i] != '=') continue;
    ++i;
    while (i < element.size() && std::isspace(static_cast<unsigned char>(element[i]))) ++i;
    // An unquoted or unclosed value ends the search with none; later hits are not tried.
    if (i >= element.size() || (element[i] != '"' && element[i] != '\'')) return std::nullopt;
    const char quote = element[i];
    const std::size_t end = element.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return element.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// A length in pixels; none for percentages, unknown units and what is not a number.
std::optional<double> Length(std::string_view text) {
  const std::string s(text);
  const char* begin = s.c_str();
  char* end = nullptr;
  // The number ends where the unit starts: "72pt" gives 72 and "pt", so 72 * 96 / 72 = 96 pixels,
  // while "50%" leaves "%", which matches no unit.
  const double v = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(v) || v <= 0) return std::nullopt;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  static const struct {
    const char* unit;
    double pixels;
  } kUnits[] = {{"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
  for (const auto& u : kUnits)
    if (unit == u.unit) return v * u.pixels;
  return std::nullopt;
}

}  // namespace

std::optional<SvgSize> SvgSize::Declared(std::string_view text) {
  std::size_t start = text.find("<svg");
  // Skips longer element names that merely begin with svg; the name must be followed by a space, a
  // closing bracket or the end of the text.
  while (start != std::string_view::npos && start + 4 < text.size() &&
         !std::isspace(static_cast<unsigned char>(text[start + 4])) && text[start + 4] != '>')
    start = text.find("<svg", start + 1);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find('>', start);
  const std::string_view element =
      text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);

  auto w = Attribute(element, "width"), h = Attribute(element, "height");
  std::optional<double> width, height;
  // A width such as "100%" has no length in pixels and counts as not declared, which leads on to
  // the viewBox.
  if (w) width = Length(*w);
  if (h) height = Length(*h);
  if (width && height) return SvgSize{*width, *height};
  if (auto box = Attribute(element, "viewBox")) {
    std::string s(*box);
    // The four numbers may be separated by commas, at which strtod would stop; it skips spaces by
    // itself.
    for (char& c : s)
      if (c == ',') c = ' ';
    double v[4];
    const char* p = s.c_str();
    for (double& x : v) {
      char* next = nullptr;
      x = std::strtod(p, &next);
      if (next == p) return std::nullopt;
      p = next;
    }
    // The box's width and height are divisors below, so zero must not get past here.
    if (!std::isfinite(v[2]) || !std::isfinite(v[3]) || v[2] <= 0 || v[3] <= 0) return std::nullopt;
    // One declared side with the box's proportions, as renderers do.
    if (width) return SvgSize{*width, *width * v[3] / v[2], true};
    // A height of 50 with a box of 200 by 100 gives a width of 50 * 200 / 100 = 100.
    if (height) return SvgSize{*height * v[2] / v[3], *height, true};
    return SvgSize{v[2], v[3]};
  }
  return std::nullopt;
}

// Each side and the area have their own limit, and a scale that makes a side infinite or not a
// number does not fit.
bool SvgSize::Fits(double scale) const {
  const double w = width * scale, h = height * scale;
  return std::isfinite(w) && std::isfinite(h) && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

}  // namespace engine
