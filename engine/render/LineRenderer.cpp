#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Bounds.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

namespace {

struct Rung {
  Vec2 centre, normal;  // normal already scaled by the half width (and the mitre)
  float u;              // distance along the line in texture units
  Color color;
};

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

struct MeshWriter {
  LineMesh& mesh;
  Rect uvRect;

  Vec2 UV(float u, float v) const { return {uvRect.x + u * uvRect.width, uvRect.y + v * uvRect.height}; }
  int Add(Vec2 p, Vec2 uv, Color c) {
    mesh.vertices.push_back({p, uv, c});
    return static_cast<int>(mesh.vertices.size()) - 1;
  }
  // One quad between two rungs; uA and uB are already local to one tile.
  void Quad(const Rung& a, const Rung& b, float uA, float uB) {
    int la = Add(a.centre + a.normal, UV(uA, 0), a.color), ra = Add(a.centre - a.normal, UV(uA, 1), a.color);
    int lb = Add(b.centre + b.normal, UV(uB, 0), b.color), rb = Add(b.centre - b.normal, UV(uB, 1), b.color);
    mesh.indices.insert(mesh.indices.end(), {la, ra, rb, la, rb, lb});
  }
  // A fan around `centre` from direction `from` turning by `sweep` radians, radius `radius`. Its first
  // and last points are the strip's corners exactly, so that no pixel gap opens along the seam.
  void Fan(Vec2 centre, Vec2 from, float sweep, float radius, int steps, Color c, float u) {
    if (steps <= 0 || radius <= 0) return;
    float a0 = std::atan2(from.y, from.x);
    float cs = std::cos(sweep), sn = std::sin(sweep);
    Vec2 last{from.x * cs - from.y * sn, from.x * sn + from.y * cs};
    // A joint's fan starts a little inside the strip: its centre would otherwise sit on the middle
    // of the segments' end edges, and rounding opens a hairline there.
    Vec2 inward = -(from + last).Normalized() * (radius * 0.25f);
    int mid = Add(centre + inward, UV(u, 0.5f), c);
    int prev = -1;
    for (int i = 0; i <= steps; ++i) {
      float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(steps);
      Vec2 offset = i == 0 ? from * radius : i == steps ? last * radius : Vec2{std::cos(a), std::sin(a)} * radius;
      int v = Add(centre + offset, UV(u, 0.5f), c);
      if (prev >= 0) mesh.indices.insert(mesh.indices.end(), {mid, prev, v});
      prev = v;
    }
  }
};

}  // namespace

Rect LineMesh::Bounds() const {
  if (vertices.empty()) return {};
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (auto& v : vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

LineMesh BuildLineMesh(const std::vector<Vec2>& input, const LineStyle& style) {
  LineMesh mesh;
  std::vector<Vec2> pts;
  pts.reserve(input.size());
  for (Vec2 p : input)
    if (pts.empty() || (p - pts.back()).SqrLength() > 1e-10f) pts.push_back(p);
  if (pts.size() < 2) return mesh;

  std::vector<float> dist(pts.size(), 0.f);
  for (std::size_t i = 1; i < pts.size(); ++i) dist[i] = dist[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  const float total = dist.back();
  auto half = [&](float d) { return 0.5f * Lerp(style.startWidth, style.endWidth, d / total); };
  auto color = [&](float d) { return Color::Lerp(style.startColor, style.endColor, d / total); };

  const bool tile = style.texture && style.textureMode == LineTextureMode::Tile;
  float tileLength = total;
  if (tile) {
    Vec2 s = style.texture->size;
    float width = std::max(style.startWidth, 1e-4f);
    tileLength = s.y > 0 ? width * s.x / s.y : width;
  }
  auto uOf = [&](float d) { return tile ? d / tileLength : d / total; };

  MeshWriter w{mesh, style.texture ? style.texture->uv : Rect{0, 0, 1, 1}};
  const bool round = style.numCornerVertices > 0;
  const std::size_t n = pts.size();

  // Mitre offsets per interior point, shared by the two segments that meet there so that their
  // quads have the very same corners; none (each segment its own normal) for round or sharp joints.
  std::vector<std::optional<Vec2>> mitre(n);
  if (!round)
    for (std::size_t i = 1; i + 1 < n; ++i) {
      Vec2 n0 = Perp((pts[i] - pts[i - 1]).Normalized()), n1 = Perp((pts[i + 1] - pts[i]).Normalized());
      Vec2 m = (n0 + n1).Normalized();
      float cosine = Vec2::Dot(m, n0);
      if (cosine >= 0.34f) mitre[i] = m / cosine;  // sharper turns stay bevelled
    }

  for (std::size_t s = 0; s + 1 < n; ++s) {
    Vec2 dir = (pts[s + 1] - pts[s]).Normalized();
    Vec2 nrm = Perp(dir);
    auto offsetAt = [&](std::size_t i) { return mitre[i] ? *mitre[i] : nrm; };
    Rung a{pts[s], offsetAt(s) * half(dist[s]), uOf(dist[s]), color(dist[s])};
    Rung b{pts[s + 1], offsetAt(s + 1) * half(dist[s + 1]), uOf(dist[s + 1]), color(dist[s + 1])};
    if (!tile) {
      w.Quad(a, b, a.u, b.u);
    } else {
      // Split the segment where the texture repeats, so that every quad maps inside one tile.
      Rung from = a;
      float tileIndex = std::floor(a.u + 1e-5f);
      while (tileIndex + 1 < b.u - 1e-5f) {
        float t = (tileIndex + 1 - a.u) / (b.u - a.u);
        float d = Lerp(dist[s], dist[s + 1], t);
        Rung cut{Vec2::Lerp(a.centre, b.centre, t), nrm * half(d), tileIndex + 1, color(d)};
        w.Quad(from, cut, from.u - tileIndex, 1.f);
        from = cut;
        tileIndex += 1;
      }
      w.Quad(from, b, from.u - tileIndex, b.u - tileIndex);
    }
    if (round && s + 2 < n) {
      Vec2 nextDir = (pts[s + 2] - pts[s + 1]).Normalized();
      float cross = Vec2::Cross(dir, nextDir);
      float angle = std::acos(std::clamp(Vec2::Dot(dir, nextDir), -1.f, 1.f));
      Vec2 from = cross > 0 ? -nrm : nrm;  // the outer side of the turn
      float sweep = cross > 0 ? angle : -angle;
      float u = uOf(dist[s + 1]);
      w.Fan(pts[s + 1], from, sweep, half(dist[s + 1]), style.numCornerVertices, color(dist[s + 1]),
            tile ? u - std::floor(u) : u);
    }
  }
  if (style.numCapVertices > 0) {
    Vec2 d0 = (pts[1] - pts[0]).Normalized();
    Vec2 d1 = (pts[n - 1] - pts[n - 2]).Normalized();
    float uEnd = uOf(total);
    w.Fan(pts[0], Perp(d0), kPi, half(0), style.numCapVertices, color(0), 0);
    w.Fan(pts[n - 1], -Perp(d1), kPi, half(total), style.numCapVertices, color(total),
          tile ? uEnd - std::floor(uEnd) : 1.f);
  }
  return mesh;
}

void DrawLineMesh(const RenderContext& ctx, const LineMesh& mesh, const SpriteRef& texture) {
  if (mesh.vertices.empty()) return;
  std::vector<Vertex> screen = mesh.vertices;
  for (auto& v : screen) v.position = ctx.ToScreen(v.position);
  Renderer::DrawTriangles(texture ? texture->texture.get() : nullptr, screen, mesh.indices);
}

void LineRenderer::SetPositionCount(int count) {
  count = std::max(count, 0);
  Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
  positions_.resize(static_cast<std::size_t>(count), fill);
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
void LineRenderer::AddPosition(Vec3 position) { positions_.push_back(position); }
void LineRenderer::RemoveLastPosition() {
  if (!positions_.empty()) positions_.pop_back();
}
void LineRenderer::MoveLastPosition(Vec3 position) {
  if (positions_.empty())
    positions_.push_back(position);
  else
    positions_.back() = position;
}

void LineRenderer::SetTexture(const std::string& spritePath) { style.texture = Sprites::Load(spritePath); }

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size() + 1);
  Affine2 m = useWorldSpace ? Affine2{} : transform().worldMatrix();
  for (const Vec3& p : positions_) out.push_back(m.Apply(Vec2(p)));
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

LineMesh LineRenderer::BuildWorldMesh() const { return BuildLineMesh(WorldPoints(), style); }

void LineRenderer::Render(const RenderContext& ctx) { DrawLineMesh(ctx, BuildWorldMesh(), style.texture); }

Rect LineRenderer::bounds() const {
  // Mitres reach up to three half widths.
  return BoundsOf(WorldPoints(), 1.5f * std::max(style.startWidth, style.endWidth));
}

}  // namespace engine
