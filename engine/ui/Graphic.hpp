#pragma once
// Base of everything drawn on a canvas (images, texts). Drawn in hierarchy order: later siblings on top.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class RectTransform;

struct UIDrawContext {
  float alpha = 1.f;  // product of the canvas groups above
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Multiplies the colour: set by buttons for their pressed and disabled looks.
  Color tint = Color::White();
  bool raycastTarget = true;
  bool enabled = true;

  RectTransform& rectTransform() const;
  virtual void DrawUI(const UIDrawContext& ctx) = 0;
  // Whether a screen point hits this graphic (the rectangle; images may refine it).
  virtual bool HitTest(Vec2 screenPoint) const;
  // Size the graphic would like (an image's sprite size, a text's laid-out size), for layout.
  virtual Vec2 PreferredSize() const { return {0, 0}; }
  // What scripts and dumps read: a text's string, an image's fill amount (negative when it has none).
  virtual const std::string* textForDump() const { return nullptr; }
  virtual float fillAmountForDump() const { return -1.f; }
  // Graphics drawn as a mesh hand it here before drawing: a subclass may change or replace the
  // triangles (positions in the rectangle's local units, uv in the graphic's texture, colours).
  virtual void ModifyMesh(std::vector<Vertex>& /*vertices*/) {}

 protected:
  void OnAdded() override;
  // Draws triangles given in local units through the world transform, as one draw of the renderer,
  // with every vertex's alpha multiplied by `alpha`.
  void DrawLocalTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices, float alpha) const;
};

// Multiplies the alpha of everything below and decides whether it takes pointer events.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the drawing of its children to its rectangle.
class RectMask2D : public Component {
 public:
  bool enabled = true;
};

}  // namespace engine
