// names: the model store (memory budget, lists, point names, edges, faces) and the rendering
// pipeline over it (point lists, sorting, edges, faces).
// What the program never calls of these is defined apart, in viewer/uncalled/names.cpp.
#pragma once

#include "viewer/types.h"

// --- Memory budget and list allocation ---
// The model lives in twelve lists of fixed capacity, taken once from the far heap at start-up in
// the proportions of the model about to be loaded, zero-filled, and never grown or freed.

extern std::int16_t MAXPOINTS;  // capacity of every per-point list; names run 0 … MAXPOINTS−1
extern std::int16_t MAXEDGES;
extern std::int16_t MAXFACES;
extern std::int16_t NumPoints;  // entries in use: 0 … count−1
extern std::int16_t NumEdges;
extern std::int16_t NumFaces;
extern std::int16_t NextName;  // head of the chain of free point names

extern QPoint* QPList;              // by point name: the coordinates
extern std::int16_t* IList;         // by point index: the name at that place in the drawing order
extern std::int16_t* NList;         // by point name: its index, or the next free name
extern Edge* SEdgeList;             // by edge index: sort records of the edge drawing
extern std::int16_t* SFaceList;     // by sort position: face indices in drawing order
extern std::int16_t* NameTooClose;  // by point name: 1 when it was too near the eyes to project
extern Pixel* LeftPixelList;        // by point index: the point on the left-eye screen
extern Pixel* RightPixelList;       // by point index: the point on the right-eye screen
extern Edge* EdgeList;
extern Face* FaceList;
extern QPoint* NormList;            // by face index: the plane normal
extern QPoint (*FaceBoundList)[2];  // by face index: minimum corner, then maximum corner

extern QFloat QTooClose;   // −16.0: the near limit of the motion and of the face cut
extern QFloat QFrontClip;  // −22.0: a point at or below this z is not projected
extern QPoint ClipPoint;   // (0, 0, QTooClose): a point of the plane faces are cut against
extern bool FirstCall;     // true until the first InitNList has taken the lists

// The one way out of the viewer: beep, text mode, the message and a line end on standard output,
// exit status 1. The normal end passes an empty message.
[[noreturn]] void cab(const char* str);
// The three counts that open the model file (points, edges, faces), as 32-bit numbers. The file
// is read into memory once, here, for the load that follows (ReadModelCounts); a file that cannot
// be opened or read leaves the array as it was, and a malformed count ends through cab.
void GetOptimalRatio(std::int32_t OptimalRatio[3], const char* FileName);
// First call: sizes the lists from the free heap by the three weights and allocates them. Every
// call: empties the point-name bookkeeping (NumEdges and NumFaces are left alone).
void InitNList(const std::int32_t OptimalRatio[3]);
// Readies the lists for a model of so many more points, edges and faces: the parts of them that
// loading it and every frame write have their memory taken from the system at once, instead of
// page by page as they are first written (the face order's own lists wait for the faces mode).
// Changes nothing the store holds.
void ReadyStore(std::int32_t Points, std::int32_t Edges, std::int32_t Faces);
// Empties the whole store without reallocating; returns 1.
std::int16_t Reset();

// --- Point names, edges and faces ---
// A point's name is fixed for its life and is what edges and faces refer to; its index is its
// place in the dense drawing order 0 … NumPoints−1. IList and NList translate between them.

// 1 if the name is in use (a name outside 0 … MAXPOINTS−1 never is), else 0.
[[nodiscard]] std::int16_t NameValid(std::int16_t Name);
// Appends the point to the drawing order under the first free name and returns that name.
std::int16_t InsertPoint(const QPoint NewPoint);
// The point at the last index takes the deleted one's place; 0 when the name is not in use.
std::int16_t DeletePoint(std::int16_t DelName);
// Exchanges the drawing places of two names; 0 when either is not in use.
std::int16_t SwapIndices(std::int16_t Name0, std::int16_t Name1);
// The name of the point of indices Start … Start+Length−1 nearest to P by the sum of the
// coordinate differences, strictly within Epsilon; −1 when none is.
[[nodiscard]] std::int16_t NameWithinEpsilon(std::int16_t Start, std::int16_t Length,
                                             const QPoint P, QFloat Epsilon);
[[nodiscard]] std::int16_t QNearPoint(std::int16_t Start, std::int16_t Length,
                                      const QPoint P);  // within 1.5
std::int16_t AddEdgeToList(std::int16_t p0Ind, std::int16_t p1Ind, std::int16_t EdgeColor);
// Copies the count, the corners and both colour slots; returns the new face's index.
std::int16_t AddFaceToList(const Face AFace);
// The unit plane normal of every face from its first three corners.
void FindFaceNormals();

// --- Point-list transform, projection and point drawing ---
// Each works on the point indices Start … Start+Length−1 and reaches a point through its name.

void AddPList(std::int16_t Start, std::int16_t Length, const QPoint Delta);
void SubtractPList(std::int16_t Start, std::int16_t Length, const QPoint Delta);
// Turns the range about Posit with QPM, then turns every face normal.
void TransfPList(std::int16_t Start, std::int16_t Length, const QPoint Posit);
// Both eyes' pixels of every point beyond QFrontClip; the nearer ones are only flagged.
void ProjectPList(std::int16_t Start, std::int16_t Length);
// Plots every projected point in both viewports, colours cycling 1 … 15 along the drawing order.
void DrawPntList(std::int16_t Start, std::int16_t Length);
// Plots the last projection of every point in white, clipped to the given boxes.
void RedrawPntList(std::int16_t Start, std::int16_t Length, const Box& LMask, const Box& RMask);

// --- Index quicksort ---

// Sort the first n entries of PlusArr in place, ascending. Edge records compare by the signed
// 32-bit key whose low half is slot 0 and high half slot 1; face indices by CompareFace.
void SortEdges(std::int16_t n, Edge* PlusArr);
void SortFaces(std::int16_t n, std::int16_t* PlusArr);
void SortIndices(std::int16_t n, std::int16_t* PlusArr);
// The edge drawing's sort: the records of edges Start ... Start+n-1 (slot 2 the edge index, the
// pixels and flags of the frame's projection in place) leave in an order whose picture is the
// written sort's, pixel for pixel. Records of equal keys come in index order where no two of
// them of different colours can meet on the screen; otherwise the written sort orders them.
void SortEdgesToDraw(std::int16_t n, Edge* PlusArr);
// True (the default): SortEdgesToDraw may order equal keys as above; false: always as the
// written sort does (the tests compare the two pictures).
extern bool EdgeTiesByPicture;

// --- Edge drawing ---

// Non-zero: edges and faces take their own colours from the model; zero: a colour from the index.
extern std::int16_t ColorMode;
// The colour edge e is drawn in.
int EdgeColour(int e);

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
[[nodiscard]] std::int16_t CompareFace(std::int16_t A, std::int16_t B);
// -1: every corner too close; 1: none, draw from the pixel lists; 0: cut, draw OutPoly.
[[nodiscard]] std::int16_t ClipFaceWithTooClose(std::int16_t* NewNumSidesPtr, QPoint* OutPoly,
                                                const Face InFace);
// Appends P to the polygon.
void Output(std::int16_t* NumSidesPtr, QPoint* OutPoly, const QPoint P);
// The too-close flags of every point from its z alone.
void MakeTooCloseList();

// --- Face drawing ---

// Boxes, sorts and paints every face back to front in both viewports.
void DrawFaceList(std::int16_t Start, std::int16_t Length);
// Fills the faces of the range from the pixel lists, in index order, clipped to the two boxes.
void RedrawFaceList(std::int16_t Start, std::int16_t Length, Box& LMask, Box& RMask);
