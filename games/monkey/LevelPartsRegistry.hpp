#pragma once
// The level's components as the template loader knows them, the level's controller and car among
// them: a room of its own, so the parts need not include the controller that drives them.

namespace Quorvale::Monkey {

// Names the monkey layers and registers the level components with the template loader. Safe to
// call again (after a registry reset).
void RegisterLevelParts();

}  // namespace Quorvale::Monkey
