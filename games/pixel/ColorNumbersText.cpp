#include "games/pixel/ColorNumbersText.hpp"

#include <cmath>

#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt {
using engine::Vertex;

ColorNumbersText::ColorNumbersText() {
  text = "0123456789";
  drawAsGlyphs = true;
  wrap = false;
  raycastTarget = false;
}

int ColorNumbersText::GetNumber(int x, int y) const {
  if (!PictureInfo || !PictureInfo->InGrid(x, y)) return 0;
  const int n = PictureInfo->NumberAt(x, y);
  if (n == -1 || PictureInfo->IsPainted(x, y)) return 0;
  return n + 1;
}

std::vector<int> ColorNumbersText::GetDigits(int n) {
  if (n < 0) return {};
  if (n == 0) return {0};
  std::vector<int> d;
  for (; n > 0; n /= 10) d.push_back(n % 10);
  return d;
}

void ColorNumbersText::AddNumberQuads(const std::vector<Vertex>& templates, const std::vector<int>& digits, float X,
                                      float Y, float letterSpacing, std::vector<Vertex>& out) {
  if (digits.empty()) return;
  const bool several = digits.size() > 1;
  const size_t first = out.size();
  float pen = X, total = 0;
  int k = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++k) {
    const size_t at = static_cast<size_t>(6 * *it);
    if (digits.size() == 1 && *it == 0) {
      // No number: six empty vertices at the centre.
      for (int i = 0; i < 6; ++i) out.push_back({{X, Y}, {0, 0}, engine::Color::Clear()});
      return;
    }
    if (at + 6 > templates.size()) return;
    const Vertex* t = &templates[at];
    const float w = std::fabs(t[0].position.x - t[1].position.x) / 2;
    const float h = std::fabs(t[0].position.y - t[2].position.y) / 2;
    if (several) pen += w;
    const float left = pen - w, right = pen + w, bottom = Y - h, top = Y + h;
    const engine::Vec2 corners[6] = {{left, top},     {right, top},   {right, bottom},
                                     {right, bottom}, {left, bottom}, {left, top}};
    for (int i = 0; i < 6; ++i) {
      Vertex v = t[i];
      v.position = corners[i];
      out.push_back(v);
    }
    pen = right;
    total += w + (k > 0 ? letterSpacing / 2 : 0);
  }
  if (!several) return;
  for (size_t q = 0; q < digits.size(); ++q)
    for (size_t i = 0; i < 6; ++i) out[first + 6 * q + i].position.x += static_cast<float>(q) * letterSpacing - total;
}

void ColorNumbersText::ModifyMesh(std::vector<Vertex>& vertices) {
  if (vertices.empty() || !PictureInfo) return;
  const std::vector<Vertex> templates = vertices;
  vertices.clear();
  for (int y = StartY; y <= EndY; ++y)
    for (int x = StartX; x <= EndX; ++x)
      AddNumberQuads(templates, GetDigits(GetNumber(x, y)), CellSize * static_cast<float>(x - StartX),
                     CellSize * static_cast<float>(y - EndY), LetterSpacing, vertices);
}

}  // namespace Quorvale::PixelArt
