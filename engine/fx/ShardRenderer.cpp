/*
 * Moves a convex polygon from local space into the world, draws it there as textured triangles,
 * and takes its bounds from the same world points.
 */
#include "engine/fx/ShardRenderer.hpp"

#include <algorithm>

#include "engine/core/Bounds.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

std::vector<Vec2> ShardRenderer::WorldPolygon() const {
  Affine2 m = transform().worldMatrix();
  std::vector<Vec2> out;
  out.reserve(polygon.size());
  for (Vec2 p : polygon) out.push_back(m.Apply(p));
  return out;
}

void ShardRenderer::Render(const RenderContext& ctx) {
  if (polygon.size() < 3 || color.a <= 0) return;
  std::vector<Vec2> world = WorldPolygon();
  std::vector<Vertex> verts;
  verts.reserve(world.size());
  for (std::size_t i = 0; i < world.size(); ++i)
    verts.push_back({ctx.ToScreen(world[i]), i < uvs.size() ? uvs[i] : Vec2{}, color});
  std::vector<int> idx;
  // A fan around vertex 0, which is right only for convex polygons: five points give 0 1 2, 0 2 3
  // and 0 3 4.
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  Renderer::DrawTriangles(sprite ? sprite->texture.get() : nullptr, verts, idx);
}

Rect ShardRenderer::bounds() const { return BoundsOf(WorldPolygon()); }

}  // namespace engine
