// The graphics library the programs draw through.
// Calls neither program makes are defined apart, in platform/uncalled/graphics.cpp.
#pragma once

enum graphics_drivers { DETECT = 0, EGA = 3, VGA = 9 };
enum graphics_modes { EGALO = 0, EGAHI = 1, VGALO = 0, VGAMED = 1, VGAHI = 2 };
enum graphics_errors {
    grOk = 0,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grInvalidMode = -10,
    grError = -11
};
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };

// The 16-colour EGA/VGA driver linked into the program; registerbgidriver takes its address.
void EGAVGA_driver();

int registerbgidriver(void (*driver)());
int installuserdriver(const char* name, int (*detect)());
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
void closegraph();

[[nodiscard]] int getmaxx();
[[nodiscard]] int getmaxy();
[[nodiscard]] int getmaxcolor();

void cleardevice();
void clearviewport();
void setactivepage(int page);
void setvisualpage(int page);

void setcolor(int color);
// Fill of fillpoly: EMPTY_FILL (outline only) or SOLID_FILL in color; solid in the largest colour
// after initgraph.
void setfillstyle(int pattern, int color);
void putpixel(int x, int y, int color);
[[nodiscard]] unsigned getpixel(int x, int y);
void line(int x0, int y0, int x1, int y1);
void rectangle(int left, int top, int right, int bottom);
void fillpoly(int numpoints, const int* polypoints);

// Saved images: a header of width - 1 and height - 1 (16-bit little-endian), then the rows; in the
// 16-colour mode each row as four planes of (width + 7) / 8 bytes. imagesize gives the bytes that
// getimage writes for the same rectangle.
[[nodiscard]] unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
