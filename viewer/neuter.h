// neuter: the viewer application: start-up and main loop, the model file, the object and its
// frame cycle, fitting, motion and its limits, zoom and model utilities.
#pragma once

#include <cstdint>

#include "viewer/types.h"

// --- Start-up and main loop ---

// --- Model file ---

// --- Object state and frame cycle ---

extern std::int16_t State;     // result of the last device read: 0 nothing new, 1 motion, 2 buttons
extern QPoint FrontPoint;      // the edges cycle's test point: Position moved ObjectRadius nearer
extern std::int16_t WalkThru;  // non-zero frees the points and edges cycles from the motion limits
extern std::int16_t OutCode;   // this frame's outcode of the test point

// The three frame cycles: -1 without an object, 1 once a read reports nothing new while a key
// is waiting (the key stays unread).
std::int16_t Driver6DPoints();
std::int16_t Driver6DEdges();
std::int16_t Driver6DFaces();
// Erases the object's recorded image on the active page.
void BlankObject();
// Records, for the active page, the boxes of the object's current projected image.
void UpdateBndBox();

// --- Fitting the model ---

// --- Motion and movement limits ---
// Each frame a test point of the object is projected; where its images leave the eye viewports,
// or where it has come to the near limit, the move components that would carry it further out
// are dropped. The outcode of a 3-D point is the pair outcode of its two pixels (left eye in bits
// 1–8, right eye in 16–128) plus 256 when it is at or in front of the near limit.

extern const float TooClose;            // −16.0: the near limit in z, half-way from eye to screen
extern const std::int16_t TotallyFree;  // 63: every direction allowed
extern std::int16_t Direction;          // this frame's allowed directions (see SetDirectionFlags)
// The z of the point whose outcode was taken last (0 before any): this frame's test point. No
// move toward the viewer carries it past the near limit, and none away carries it beyond 1024.
extern QFloat TestPointZ;

std::int16_t GetOutCodePoint3D(const QPoint r, const Box& LMask, const Box& RMask);
// Drops the components of APoint that Direction does not allow; 1 when everything is allowed.
std::int16_t RestrictPosit(QPoint APoint);
// This frame's move from Data[0]–Data[2] (1/64 unit a count in x and y, 1/32 in z with the sign
// reversed), limited by Direction, by the near limit and by the far limit of 1024 units.
void GetDeltaPosit(QPoint APoint);
void UpdatePosit(QPoint APoint);   // APoint moved by this frame's limited move
void ResetPosit(QPoint APoint);    // all three components 0
// This frame's turn in QPM: about x by Data[3], then y by Data[4], then z by Data[5], each over
// 200 radians.
void MouseRotation();

// --- Object record ---

// --- Zoom and model utilities ---

// Two saved screen patches.
struct QMapType {
    void* LeftMap;
    void* RightMap;
    QPoint Center[2];
    std::int16_t x0, x1, y0, y1;
};
extern QMapType CursorMap;

void ZoomIn();   // doubles the object about its position, pushing it away if it came too near
void ZoomOut();  // halves it
void FindCenterOfPolygon(QPoint Center, const Face AFace);
void MakeRegPolygon(std::int16_t NumPoints);  // 3 to 6 corners, sides 1.0, in the plane z = 0
void MakeCursor();
void NoPick();
