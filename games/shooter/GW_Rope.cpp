/*
 * Builds a rope as a chain of link bodies, each joined to the one before it, and draws a line
 * through them. Start measures the link template, lays links from the hook past the nails to the
 * hinge, and has the weight make its own joint to the last link. After that, Update copies
 * positions into the line while the weight checks at each physics step that its link still exists.
 */
#include "games/shooter/GW_Rope.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/DistanceJoint2D.hpp"

namespace Quorvale::Gunwick {

void Weight::ConnectRopeEnd(engine::Rigidbody2D& endRB, engine::Vec3 anchor) {
  auto& j = object().AddComponent<engine::DistanceJoint2D>();
  j.SetAutoConfigureDistance(false);
  j.SetAutoConfigureConnectedAnchor(false);
  j.SetDistance(0.4f);
  j.SetMaxDistanceOnly(true);
  j.SetAnchor({anchor.x, anchor.y});
  j.SetConnectedAnchor({0, 0});
  j.SetConnectedBody(&endRB);
  end_.Reset(&j);
  endBody_.Reset(&endRB);
}

void Weight::FixedUpdate() {
  // The joint is switched off before it is destroyed, so its hold ends here whenever the destroy
  // itself takes effect.
  if (end_ && !endBody_) {
    end_->SetEnabled(false);
    engine::Destroy(*end_);
    end_.Reset(nullptr);
  }
}

// Makes one link, reads its joint's distance and destroys it before any real link is laid. A
// missing template, instance or joint gives 0, which Start reports and Segment turns into no
// links.
float Rope::LinkDistance() const {
  if (!linkPrefab) return 0;
  engine::SceneObject* probe = engine::Instantiate(linkPrefab);
  if (!probe) return 0;
  auto* j = probe->GetComponent<engine::DistanceJoint2D>();
  float d = j ? j->distance() : 0.f;
  engine::DestroyImmediate(*probe);
  return d;
}

engine::Rigidbody2D* Rope::Segment(engine::Rigidbody2D* prev, engine::Vec3 to, bool last, float linkDistance) {
  engine::Vec3 from = prev->transform().position();
  float dx = to.x - from.x, dy = to.y - from.y;
  float len = std::hypot(dx, dy);
  // A link distance of zero or less would make a rope of endless links.
  int n = linkDistance > 0 ? static_cast<int>(std::floor(len / linkDistance)) : 0;
  // The limit covers the whole rope, not one segment: with 190 links made and 30 more wanted, n
  // becomes 10.
  if (made_ + n > kMaxLinks) {
    engine::Log::Error("Rope '" + object().name() + "' would need more than " + std::to_string(kMaxLinks) +
                       " links; the rest are left out");
    n = std::max(0, kMaxLinks - made_);
  }
  links = n;
  // n links leave n + 1 gaps, so the last one stops a step short of the target: a length of 2 at a
  // link distance of 0.5 gives 4 links, 0.4 apart.
  float sx = dx / static_cast<float>(n + 1), sy = dy / static_cast<float>(n + 1);
  for (int i = 0; i < n; ++i) {
    engine::Vec3 at = prev->transform().position();
    engine::SceneObject* link =
        engine::Instantiate(linkPrefab, {at.x + sx, at.y + sy, 0}, 0.f, hook ? &hook->transform() : nullptr);
    if (!link) break;
    ++made_;
    if (auto* j = link->GetComponent<engine::DistanceJoint2D>()) j->SetConnectedBody(prev);
    auto* body = link->GetComponent<engine::Rigidbody2D>();
    if (!body) break;
    prev = body;
    if (last && i == n - 1 && weight) {
      weight->ConnectRopeEnd(*body, hingePos->transform().localPosition());
      tied_ = true;
      // The hinge takes the last link's place in the line, so the drawn rope ends at the weight.
      listLine.emplace_back(*hingePos);
    } else {
      listLine.emplace_back(*link);
    }
  }
  return prev;
}

void Rope::Start() {
  listLine.clear();
  made_ = 0;
  tied_ = false;
  if (lr) lr->SetPositionCount(0);
  if (!hook) return;
  listLine.emplace_back(hook->object());
  float d = LinkDistance();
  if (d <= 0)
    engine::Log::Error("Rope '" + object().name() + "': its link's joint distance is " + std::to_string(d) +
                       "; no links are made");
  // Each segment starts from the last link of the one before, which keeps the chain unbroken
  // across the nails.
  engine::Rigidbody2D* prev = hook.get();
  for (auto& nail : nails)
    if (nail) prev = Segment(prev, nail->transform().position(), false, d);
  if (hingePos) Segment(prev, hingePos->transform().position(), true, d);
  if (lr) lr->SetPositionCount(static_cast<int>(listLine.size()));
  Update();
}

void Rope::Update() {
  if (isDead) return;
  if (!hook || !weight) {
    isDead = true;
    if (lr) lr->enabled = false;
    return;
  }
  if (!lr) return;
  // A point whose object is gone is skipped and keeps its last drawn position.
  for (std::size_t i = 0; i < listLine.size(); ++i)
    if (listLine[i]) lr->SetPosition(static_cast<int>(i), listLine[i]->transform().position());
}

}  // namespace Quorvale::Gunwick
