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
