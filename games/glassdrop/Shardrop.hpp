#pragma once
// The glass-breaking ball-drop game: its registration with the hub.

namespace Quorvale::Shardrop {

void RegisterShardrop();
void RegisterTemplates();
void RegisterComponentTypes();

}  // namespace Quorvale::Shardrop
