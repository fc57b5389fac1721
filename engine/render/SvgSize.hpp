#pragma once
// The size an SVG picture declares on its root element, read without rasterising it, so that a
// picture too large to hold in memory is refused before any pixel is allocated.
#include <optional>
#include <string_view>

namespace engine {

struct SvgSize {
  double width = 0, height = 0;  // in pixels
  // One side declared and the other taken from the viewBox's proportions: rasterisers differ there.
  bool proportional = false;

  // The most pixels on a side, and in all, that a picture may be rasterised at.
  static constexpr double kMaxSide = 4096;
  static constexpr double kMaxPixels = 4096.0 * 4096.0;

  // From "width" and "height" (px, pt, pc, mm, cm, in or no unit), else from "viewBox". None when
  // the text has no <svg> element or declares no usable size.
  static std::optional<SvgSize> Declared(std::string_view text);
  // Whether width × height at `scale` fits the limits above.
  bool Fits(double scale = 1.0) const;
};

}  // namespace engine
