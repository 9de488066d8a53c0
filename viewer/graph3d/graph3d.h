// graph3d: graphics start-up, the screen constants the projection uses, and the floating-point
// stereo drawing layer with the shared colour and page globals.
// What the program never calls of these is defined apart, in viewer/uncalled/graph3d.cpp.
#pragma once

#include "viewer/types.h"

// --- Screen constants ---
// Set once by SetScalars (edclip) from the settings and the screen size; read by the projections
// and the clipping. The eye viewports LScreenMask and RScreenMask are edclip's.

extern float scalex;        // horizontal scale, pixels per model unit
extern float scaley;        // vertical scale, pixels per model unit
extern std::int16_t xmid;   // middle column of the screen
extern std::int16_t ymid;   // middle row of the screen
extern std::int16_t yinf;   // row of points infinitely far away, in both images
extern std::int16_t xmidl;  // centre column of the left eye's image
extern std::int16_t xmidr;  // centre column of the right eye's image

// --- Graphics start-up ---

// The 640×350 16-colour mode with two pages, through the driver linked into the program.
void GraphInit();

// --- Float stereo drawing ---

// Colours: Color for single pixels and the raster routines (only its low 4 bits reach the
// screen), FrontColor and BackColor for faces listed clockwise and counter-clockwise.
extern std::uint8_t Color;
extern std::uint8_t FrontColor;
extern std::uint8_t BackColor;

// State of the float layer.
extern float Size;  // scale factor of Affine
extern Point r0;    // offset of Affine
extern Matrix M;    // linear part of Affine
extern signed char Silent;
extern signed char Transformed;  // switches Affine and FaceVisible on
extern signed char CurrViewer;   // OldProject: non-zero Project, zero PryorProject
extern Point LeftEye;
extern Point RightEye;
extern Matrix Zero;

void Project(const Point& p, PixelPair& pix);
void PryorProject(const Point& p, PixelPair& pix);
void OldProject(const Point& p, PixelPair& pix);
void FaceVisible(const Point& u0, const Point& u1, const Point& u2, signed char& VisibleLeft,
                 signed char& VisibleRight);
void Multiply(const Matrix A, const Matrix B, Matrix C);     // C = A x B
void VecMultiply(const Matrix A, const Point& x, Point& y);  // y = A x
void Affine(const Point& p, Point& q);
void AssignPixel(Pixel& a, const Pixel& b);
void PutPixel3D(PixelPair a, int color);
void Line3D(PixelPair a, PixelPair b);
void ColLine3D(PixelPair a, PixelPair b, signed char Col);
void PutPoint3D(const Point& r, int color);
void Draw3D(const Point& x, const Point& y);
// Up to 50 corners; the right image's polygon is filled first.
void FillPoly3D(int Numpoints, const Point Points[]);
void FillVisiblePoly3D(int Numpoints, const Point Points[]);
void Frame();
void Graph3DInit();
[[nodiscard]] int Offs(int x, int y);
void Wait();
