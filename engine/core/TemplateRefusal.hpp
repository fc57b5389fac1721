#pragma once
// Engine-internal: how a template's builder refuses what it read.

namespace engine {

// Called by a template's builder when what it read is past the bounds of what a template may hold:
// the build is thrown away and Instantiate answers none (the builder has logged why).
void RefuseTemplateBuild();

}  // namespace engine
