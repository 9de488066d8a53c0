// Screen patches saved for both eyes and put back around a projected model point, and one float
// point drawn in both viewports.
#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

void GrabEasyMap(MapType& Map, int left, int top, int right, int bottom) {
    // The size is kept whole: cut to a 16-bit int, a patch of more than 32767 bytes would get a
    // buffer that getimage writes past.
    const unsigned long bytes = imagesize(left, top, right, bottom);
    Map.x0 = 0;
    Map.y0 = 0;
    Map.x1 = static_cast<std::int16_t>(bottom - top);
    Map.y1 = static_cast<std::int16_t>(right - left);
    Map.LeftMap = farcalloc(bytes, 1);
    Map.RightMap = farcalloc(bytes, 1);
    if (Map.LeftMap == nullptr || Map.RightMap == nullptr) {
        cab("ERROR: not enough memory to save a screen patch");
    }
    getimage(left, top, right, bottom, Map.LeftMap);
    getimage(left, top, right, bottom, Map.RightMap);
}

void RestoreMap(MapType& Map) {
    PixelPair at;
    Project(Map.Center, at);
    putimage(at.lx - 2, at.ly - 2, Map.LeftMap, COPY_PUT);
    putimage(at.rx - 2, at.ry - 2, Map.RightMap, COPY_PUT);
}

void XORMap(MapType& Map) {
    // With the offsets GrabEasyMap sets, the left patch's lower-left corner and the right
    // patch's upper-right corner fall on the projected point.
    PixelPair at;
    Project(Map.Center, at);
    putimage(at.lx - Map.y0, at.ly - Map.x1, Map.LeftMap, XOR_PUT);
    putimage(at.rx - Map.y1, at.ry - Map.x0, Map.RightMap, XOR_PUT);
}

int ClipPoint3D(const Point& r, int color, const Box& LMask, const Box& RMask) {
    if (!(r[2] > TooClose)) return 256;
    PixelPair pix;
    Project(r, pix);
    return ClipPixel3D(pix, color, LMask, RMask);
}
