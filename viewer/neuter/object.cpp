// The one model object and the overlap of two screen boxes.
#include "viewer/neuter/neuter.h"

Object TheObject = {};
QFloat ObjectRadius = 6815744;  // 6.5

void IntersectBoxes(Box& OutBox, const Box& BoxA, const Box& BoxB) {
    // Every value is chosen before OutBox is written, so it may be one of the two boxes.
    const Box out = {
        BoxA.top > BoxB.top ? BoxA.top : BoxB.top,
        BoxA.bottom < BoxB.bottom ? BoxA.bottom : BoxB.bottom,
        BoxA.left > BoxB.left ? BoxA.left : BoxB.left,
        BoxA.right < BoxB.right ? BoxA.right : BoxB.right,
    };
    OutBox = out;
}
