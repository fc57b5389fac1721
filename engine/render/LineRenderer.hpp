#pragma once
// A polyline drawn as one triangle strip: widths and colours blend from the start to the end of the
// line by distance along it, an optional sprite is stretched over the whole line or tiled along it,
// and joints and caps can be rounded. TrailRenderer builds its strip with the same mesh code.
#include <string>
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

// How a strip looks; positions are given separately.
struct LineStyle {
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  SpriteRef texture;  // none: plain colour
  LineTextureMode textureMode = LineTextureMode::Stretch;
  int numCornerVertices = 0;  // > 0: round joints with that many fan steps
  int numCapVertices = 0;     // > 0: round caps
};

// Triangles in world space (Vertex::position holds world units here).
struct LineMesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Rect Bounds() const;
};

// Builds the strip of a polyline. Points closer than a hair to the previous one are skipped.
LineMesh BuildLineMesh(const std::vector<Vec2>& points, const LineStyle& style);
// Draws a world-space mesh through the camera of `ctx`.
void DrawLineMesh(const RenderContext& ctx, const LineMesh& mesh, const SpriteRef& texture);

class LineRenderer : public Renderable {
 public:
  LineStyle style;
  bool useWorldSpace = true;  // false: positions are local to the transform
  bool loop = false;          // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps the points there are and adds copies of the last one (or the origin).
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, Vec3 position);  // out of range is ignored
  void SetPositions(std::vector<Vec3> positions);
  const std::vector<Vec3>& positions() const { return positions_; }
  void AddPosition(Vec3 position);
  void RemoveLastPosition();
  void MoveLastPosition(Vec3 position);  // sets the last point; adds one when the line is empty

  // Shorthands for the style.
  void SetWidth(float start, float end) {
    style.startWidth = start;
    style.endWidth = end;
  }
  void SetWidth(float width) { SetWidth(width, width); }
  void SetColors(Color start, Color end) {
    style.startColor = start;
    style.endColor = end;
  }
  void SetColor(Color color) { SetColors(color, color); }
  void SetTexture(const std::string& spritePath);
  void SetTextureSprite(SpriteRef sprite) { style.texture = std::move(sprite); }

  // The points in world space, and the strip built from them.
  std::vector<Vec2> WorldPoints() const;
  LineMesh BuildWorldMesh() const;

  void Render(const RenderContext& ctx) override;
  Rect bounds() const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
