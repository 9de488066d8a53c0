// names: the model store (memory budget, lists, point names, edges, faces) and the rendering
// pipeline over it (point lists, sorting, edges, faces).
#pragma once

#include "viewer/types.h"

// --- Memory budget and list allocation ---

// --- Point names, edges and faces ---

// --- Point-list transform, projection and point drawing ---

// --- Index quicksort ---

// Sort the first n entries of PlusArr in place, ascending. Edge records compare by the signed
// 32-bit key whose low half is slot 0 and high half slot 1; face indices by CompareFace.
void SortEdges(std::int16_t n, Edge* PlusArr);
void SortFaces(std::int16_t n, std::int16_t* PlusArr);
void SortIndices(std::int16_t n, std::int16_t* PlusArr);

// --- Edge drawing ---

// Non-zero: edges and faces take their own colours from the model; zero: a colour from the index.
extern std::int16_t ColorMode;

// Draws the edges of the range far to near in both viewports, cut at the near limit; widens the
// two boxes by the cut points and clips them to the viewports.
void DrawEdgeList(std::int16_t Start, std::int16_t Length, Box& LBndBox, Box& RBndBox);
// Every edge of the range in white, in index order, clipped to the two boxes.
void RedrawEdgeList(std::int16_t Start, std::int16_t Length, Box& LMask, Box& RMask);

// --- Face depth ordering and near-plane clipping ---

// The plane faces are cut at: through ClipPoint, facing the eyes.
extern QPoint ClipNorm;

// The box of a face: minimum corner, then maximum corner.
void PolyBound(QPoint OutBound[2], const Face InFace);
// -1: face A lies in front of B (drawn after it); 1: behind; 0: no preference.
std::int16_t CompareFace(std::int16_t A, std::int16_t B);
// -1: every corner too close; 1: none, draw from the pixel lists; 0: cut, draw OutPoly.
std::int16_t ClipFaceWithTooClose(std::int16_t* NewNumSidesPtr, QPoint* OutPoly, const Face InFace);
// Appends P to the polygon.
void Output(std::int16_t* NumSidesPtr, QPoint* OutPoly, const QPoint P);
// The too-close flags of every point from its z alone.
void MakeTooCloseList();

// --- Face drawing ---

// Boxes, sorts and paints every face back to front in both viewports.
void DrawFaceList(std::int16_t Start, std::int16_t Length);
// Fills the faces of the range from the pixel lists, in index order, clipped to the two boxes.
void RedrawFaceList(std::int16_t Start, std::int16_t Length, Box& LMask, Box& RMask);
