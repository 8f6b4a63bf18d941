// One headless run of the game, as the options ask. Returns the exit status.
#pragma once

#include "options.h"

int RunSimulation(const SimOptions& options);
