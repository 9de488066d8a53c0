// The types every module of the viewer shares.
#pragma once

#include <cstdint>

// Fixed point: 32-bit two's complement with 20 fraction bits (1.0 is 1048576).
using QFloat = std::int32_t;
using QPoint = QFloat[3];      // x, y, z
using QMatrix = QFloat[4][4];  // [row][column]; translation in column 3

// Single-precision counterparts of the float drawing layer.
using Point = float[3];
using Matrix = float[3][3];

// A screen position: column, then row (rows grow downward).
struct Pixel {
    std::int16_t x;
    std::int16_t y;
};

// One model point as seen by the left and by the right eye.
struct PixelPair {
    std::int16_t lx;
    std::int16_t ly;
    std::int16_t rx;
    std::int16_t ry;
};

// Screen rectangle, all four edges inclusive.
struct Box {
    std::int16_t top;
    std::int16_t bottom;
    std::int16_t left;
    std::int16_t right;
};

// Slots: first end point's name, second end point's name, colour.
using Edge = std::int16_t[3];

// Slots: corner count (at most 6), corner names 1..n, colour in 7, second colour in 8, 9 unused.
using Face = std::int16_t[10];

// The object record: its stretch of the store, its position and its image boxes per video page.
struct Object {
    std::int16_t StartPoint;
    std::int16_t NumPoints;
    std::int16_t StartEdge;
    std::int16_t NumEdges;
    std::int16_t StartFace;
    std::int16_t NumFaces;
    QPoint Position;
    float Cts;
    Box LBndBox[2];
    Box RBndBox[2];
    std::int16_t NextBro;
    std::int16_t FirstSon;
    std::int16_t Father;
    QMatrix QPM;
};
