// neuter: the viewer application: start-up and main loop, the model file, the object and its
// frame cycle, fitting, motion and its limits, zoom and model utilities.
#pragma once

#include "viewer/types.h"

// --- Start-up and main loop ---

// --- Model file ---

// --- Object state and frame cycle ---

// --- Fitting the model ---

// --- Motion and movement limits ---

// --- Object record ---

// --- Zoom and model utilities ---
