#pragma once
// A game that reaches into the hub menu.
#include "hub/menu/GM_Controller.hpp"
