// Joins the light game to the hub's build.
#include "games/light/LightTemplate.hpp"
