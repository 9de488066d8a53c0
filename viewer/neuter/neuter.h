// neuter: the viewer application: start-up and main loop, the model file, the object and its
// frame cycle, fitting, motion and its limits, zoom and model utilities.
// What the program never calls of these is defined apart, in viewer/uncalled/neuter.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "viewer/types.h"

// --- Start-up and main loop ---

extern Object* obj;                // the object the loader, the fit and the frame cycles work on
extern std::int16_t Mouse;         // input device: 0 the ordinary mouse, 1 the six-axis device
extern std::int16_t DrawMode;      // 0 points, 1 edges, 2 faces
extern std::int16_t MaxDrawModes;  // 3

// Each count's share of the store in twentieths, rounded down, but at least 1 for a count above 0:
// counts 100, 150, 50 give 6, 10, 3; 1000, 2000, 50 give 6, 13, 1. The counts must not add up
// to 0.
void ShareOutRatio(std::int32_t OptimalRatio[3]);
// Stops start-up, through cab, when the model file (as GetOptimalRatio read it) could not be
// read ("File not found.", and the file and the reason on standard error), and when its counts
// add up to 0, so that the shares are never divided by 0.
void CheckModelCounts(const char* FileName);
// Start-up before the model, in its fixed order: the input device Mouse selects, graphics in the
// two-page mode, the settings and screen constants (told to the host as the stereo layout), the
// projection constants, a clear screen with page 0 drawn and page 1 shown, and the draw mode.
void StartUp(std::int16_t Mode);
// The model: the counts of its first line become the store's shares, the store is sized and
// emptied, the model is loaded as the object and fitted to size 12.0.
void LoadModel(const char* ModelName);
// After the fit, the start-up constants the way the pair is shown asks for (platform/api/stereo.h):
// in the views for today's eyes the projection centres in the middle of each eye's viewport,
// scales that keep the fitted model whole within a margin, and an eye separation at which its
// parallax spread is comfortable, unless --eye-separation gives one; then the projection
// constants and the stereo layout again. A separation or convergence given that makes the depth
// hard to fuse is named on standard error with the comfortable range. The screen as drawn
// keeps every constant.
void SuitTheView();
// One frame cycle of the current draw mode; returns 1 whatever the cycle returned.
std::int16_t Driver6D();
// Advances the draw mode 1 → 2 → 0 → 1; returns 1.
std::int16_t ToggleDrawMode();
// Ends the program, after swallowing every waiting key, when a key is waiting.
void HandleKeyPress();

// --- Model file ---
// Text: the counts P E F, then P points of three reals, E edges "first last colour", F faces
// "n corner … corner colour"; point numbers are 0-based in the file's own points; any white space
// separates. Every malformed file ends through cab with the file name, the line and what is
// wrong.

// The name of the model file last opened for loading, for messages about the model ("" before).
extern const char* ModelFileName;

// Reading a file of that form one token at a time, from the whole file in memory, with each
// token's line for the messages.
struct ModelReader {
    const char* Text = nullptr;    // the file (at most its first 64 MiB), and then a NUL
    std::size_t Size = 0;          // the bytes of the file in Text: all but the NUL after them
    std::unique_ptr<char[]> Copy;  // where Text lies
    std::size_t Next = 0;          // the next byte of Text to read
    bool ReadFailed = false;       // reading stopped at an error before the file's end
    bool Cut = false;              // the file goes on past the 64 MiB that were read
    const char* Name = "";         // the file's name, as given
    std::size_t TokenStart = 0;    // where the last token read begins (0 before any)
};
// The file opened for reading, or null when it cannot be opened or read (a directory, say); errno
// then says why.
[[nodiscard]] std::FILE* OpenModelFile(const char* FileName);
// Reads the rest of File into the reader's memory, all at once (the caller closes File); the
// reads below take their tokens from there. No model needs 64 MiB, so reading stops there, and a
// token the model needs past that point ends through cab.
void StartModelReader(ModelReader& Reader, std::FILE* File, const char* Name);
// Gives back the memory of the reader's text; the reader is empty then.
void EndModelReader(ModelReader& Reader);
// The next token as a whole number within Lowest … Highest. What names it for the messages, with
// one %d for Item ("the first point of edge %d"), or two for Item and Item2 ("corner %d of face
// %d"); it is formatted only for a message. A missing token, one that is not a whole number and
// one out of range all end through cab with the file name and the line.
std::int32_t ReadModelInt(ModelReader& Reader, const char* What, int Item, std::int32_t Lowest,
                          std::int32_t Highest);
std::int32_t ReadModelInt(ModelReader& Reader, const char* What, int Item, int Item2,
                          std::int32_t Lowest, std::int32_t Highest);
// The next token as a coordinate: a finite number strictly between −1024 and 1024, read in
// single precision.
float ReadModelCoordinate(ModelReader& Reader, const char* What, int Item);
// The line of the last token read (1 before any), for the messages.
[[nodiscard]] int ModelTokenLine(const ModelReader& Reader);
// Ends through cab with "<file>: line <n>: " and the formatted text.
[[noreturn]] void ModelFileError(const ModelReader& Reader, const char* Format, ...)
    __attribute__((format(printf, 2, 3)));

// The model file start-up loads, read into memory once and its three counts (each 0 … 32767;
// anything else ends through cab with the file and the line) parsed once, for GetOptimalRatio;
// SilentLoad then goes on from the same copy. False when the file cannot be opened or read.
[[nodiscard]] bool ReadModelCounts(const char* FileName, std::int32_t Counts[3]);

// Loads the model file into the store as the object obj, from the copy GetOptimalRatio read (or,
// without one, reading the file itself); returns 1. "File not found." when it cannot be read.
// A colour outside 0 … 15 keeps its meaning (the adapter takes its low four bits; a face whose
// colour's low byte is 254 paints nothing), and the first such colour is named on standard error
// with its line.
std::int16_t SilentLoad(const char* FileName);
// Converters between older point-file forms and the ".dat" form, on fixed file names: "qarc3.sim"
// (raw fixed-point points) to "qarc3.dat", and "a.pts" … "z.pts" (float points) to "a.dat" …
// "z.dat". Both leave the store holding what they read; both return 1.
std::int16_t FConObject();
std::int16_t QConObject();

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
// The draw mode a frame cycle is for.
enum class CycleMode { points, edges, faces };
// One frame's move from the device's reading in Data, as the mode's cycle makes it: within the
// limits of the test point (the object's centre; in the edges mode FrontPoint, its front),
// which WalkThru lifts but in the faces mode, the object moves by DeltaPosit and turns, and its
// points are projected.
void MoveObject(CycleMode mode, QPoint DeltaPosit);

// --- Fitting the model ---

// Centres the object's bounding box on the origin and scales it so that its largest extent is
// Scalar. A model too small to scale ends through cab.
void AutoScaleAndCenter(QFloat Scalar);

// --- Motion and movement limits ---
// Each frame a test point of the object is projected; where its images leave the eye viewports,
// or where it has come to the near limit, the move components that would carry it further out
// are dropped. The outcode of a 3-D point is the pair outcode of its two pixels (left eye in bits
// 1–8, right eye in 16–128) plus 256 when it is at or in front of the near limit.

extern const float TooClose;            // −16.0: the near limit in z, half-way from eye to screen
extern const std::int16_t TotallyFree;  // 63: every direction allowed
extern std::int16_t Direction;          // this frame's allowed directions (see SetDirectionFlags)
// The z of the point whose outcode was taken last (0 before any): this frame's test point. No
// move toward the viewer carries it to the eye plane, and none away carries a coordinate of the
// object past the top of the QFloat range.
extern QFloat TestPointZ;

[[nodiscard]] std::int16_t GetOutCodePoint3D(const QPoint r, const Box& LMask, const Box& RMask);
// Drops the components of APoint that Direction does not allow; 1 when everything is allowed.
std::int16_t RestrictPosit(QPoint APoint);
// This frame's move from Data[0]–Data[2] (1/64 unit a count in x and y, 1/32 in z with the sign
// reversed), limited by Direction; a move of 16 units or more toward the viewer stops 1/32 unit
// short of the eye plane, and a move away where the object would leave the QFloat range.
void GetDeltaPosit(QPoint APoint);
void UpdatePosit(QPoint APoint);  // APoint moved by this frame's limited move
void ResetPosit(QPoint APoint);   // all three components 0
// This frame's turn in QPM: about x by Data[3], then y by Data[4], then z by Data[5], each over
// 200 radians.
void MouseRotation();

// --- Object record ---

extern Object TheObject;     // the one object; lives for the whole run
extern QFloat ObjectRadius;  // 6.5: radius of a sphere taken to enclose the object

// OutBox = the overlap of BoxA and BoxB (on equal values BoxB's); it may come out empty.
void IntersectBoxes(Box& OutBox, const Box& BoxA, const Box& BoxB);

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
void MakeRegPolygon(std::int16_t NumSides);  // 3 to 6 corners, sides 1.0, in the plane z = 0
void MakeCursor();
void NoPick();
