#pragma once
// A game that includes another game.
#include "games/beta/Beta.hpp"
