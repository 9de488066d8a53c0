// What the near-limit cuts of edges and faces share: a cut point whose pixels do not fit 16 bits
// is drawn back along its edge until they do.
#pragma once

#include "viewer/types.h"

// Out = the point of the line from Visible toward Exact (raw QFloat units, which may lie far out
// of range) nearest Exact that QProject places exactly (QProjectHolds); Visible
// itself when even that cannot be placed. So an edge keeps its direction on the screen, drawn as
// far as the pixels can go.
void CutWithinReach(QPoint Out, const QFloat* Visible, const double Exact[3]);
