/*
 * Gives each graphic the rectangle it depends on and carries its triangles from local units to the
 * renderer through the object's world matrix.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::OnAdded() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const { return *object().GetComponent<RectTransform>(); }

void Graphic::DrawLocalTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices, float alpha) const {
  if (vertices.empty()) return;
  const Affine2 m = transform().worldMatrix();
  // A copy is moved and faded, so the caller's vertices stay in local units.
  std::vector<Vertex> screen(vertices);
  for (Vertex& v : screen) {
    v.position = m.Apply(v.position);
    v.color.a *= alpha;
  }
  Renderer::DrawTriangles(texture, screen, {});
}

bool Graphic::HitTest(Vec2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

}  // namespace engine
