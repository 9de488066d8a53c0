// The graphics library the programs draw through.
#pragma once

enum graphics_drivers { DETECT = 0, EGA = 3, VGA = 9 };
enum graphics_modes { EGALO = 0, EGAHI = 1 };
enum graphics_errors { grOk = 0, grNotDetected = -2, grFileNotFound = -3, grInvalidDriver = -4,
                       grInvalidMode = -10, grError = -11 };
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1 };

// The 16-colour EGA/VGA driver linked into the program; registerbgidriver takes its address.
void EGAVGA_driver();

int registerbgidriver(void (*driver)());
int installuserdriver(const char* name, int (*detect)());
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
void closegraph();

int getmaxx();
int getmaxy();
int getmaxcolor();

void cleardevice();
void clearviewport();
void setactivepage(int page);
void setvisualpage(int page);

void setcolor(int color);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x0, int y0, int x1, int y1);
void rectangle(int left, int top, int right, int bottom);
void fillpoly(int numpoints, const int* polypoints);

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
