#include "games/glassdrop/RopeManager.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"

namespace Quorvale::Shardrop {

using engine::Vec3;

void RopeManager::Start() {
  if (!lr) lr.Reset(object().GetComponent<engine::LineRenderer>());
  if (lr) lr->SetPositionCount(1);
  if (!body1 || !body2) {
    engine::Log::Error("Shardrop: rope \"" + object().name() + "\" lacks one of its two bodies; nothing is built");
    return;
  }
  Vec3 a = body1->transform().position(), b = body2->transform().position();
  float d = std::hypot(b.x - a.x, b.y - a.y);
  // A spacing of 0 or less, or two bodies at one point, would never end the count of links.
  if (!(vertexLength > 0) || !(d > 0) || !std::isfinite(d / vertexLength)) {
    engine::Log::Error("Shardrop: rope \"" + object().name() + "\" with link spacing " + std::to_string(vertexLength) +
                       " over " + std::to_string(d) + " builds nothing");
    return;
  }
  const engine::Template* t = engine::Resources::Load(link);
  if (!t) {
    engine::Log::Error("Shardrop: rope \"" + object().name() + "\" has no link template \"" + link + "\"");
    return;
  }
  engine::Rigidbody2D* previous = body1.get();
  while (static_cast<float>(countVertex) * vertexLength < d) {
    Vec3 at{a.x + static_cast<float>(countVertex + 1) * vertexLength, a.y, 0};
    engine::SceneObject* l = engine::Instantiate(t, at, 0.f, &transform());
    if (!l) break;
    l->transform().SetPosition(at);
    if (auto* h = l->GetComponent<engine::HingeJoint2D>()) {
      // Pinned where the body before it sits, so that each link swings about its neighbour.
      float sx = l->transform().lossyScale().x;
      h->SetAnchor({-vertexLength / (sx != 0 ? sx : 1.f), 0});
      h->SetConnectedBody(previous);
    }
    previous = l->GetComponent<engine::Rigidbody2D>();
    list.emplace_back(*l);
    ++countVertex;
  }
  if (list.empty()) return;
  engine::SceneObject& last = *list.back();
  // The last link hangs between the link before it (or body1, for a rope of one link) and body2.
  engine::Rigidbody2D* before =
      list.size() > 1 ? list[list.size() - 2]->GetComponent<engine::Rigidbody2D>() : body1.get();
  last.transform().SetPosition({b.x, b.y, 0});
  auto& second = last.AddComponent<engine::HingeJoint2D>();
  second.SetConnectedBody(before);
  if (auto* h = last.GetComponent<engine::HingeJoint2D>()) {
    h->SetAnchor({0, 0});
    h->SetConnectedBody(body2.get());
  }
}

void RopeManager::Update() {
  if (!lr || list.empty()) return;
  lr->SetPositionCount(countVertex);
  for (int i = 0; i < countVertex; ++i)
    if (list[static_cast<std::size_t>(i)])
      lr->SetPosition(i, list[static_cast<std::size_t>(i)]->transform().position());
}

}  // namespace Quorvale::Shardrop
