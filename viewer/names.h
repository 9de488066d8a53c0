// names: the model store (memory budget, lists, point names, edges, faces) and the rendering
// pipeline over it (point lists, sorting, edges, faces).
#pragma once

#include "viewer/types.h"

// --- Memory budget and list allocation ---

// --- Point names, edges and faces ---

// --- Point-list transform, projection and point drawing ---

// --- Index quicksort ---

// --- Edge drawing ---

// --- Face depth ordering and near-plane clipping ---

// --- Face drawing ---
