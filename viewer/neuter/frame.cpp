// The object's frame cycle: read the device, move and turn the object within its limits, erase
// its image of two frames ago on the hidden page, draw the new one there and flip the pages.
#include <cstdint>

#include "platform/api/dos.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"
#include "viewer/raster/graphcpp.h"

std::int16_t State = 0;
QPoint FrontPoint = {0, 0, 0};
std::int16_t WalkThru = 0;
std::int16_t OutCode = 0;

void BlankObject() {
    Color = 0;
    const Box& l = obj->LBndBox[ActivePage];
    QFillRufRectangle(l.left, l.top, l.right, l.bottom);
    const Box& r = obj->RBndBox[ActivePage];
    QFillRufRectangle(r.left, r.top, r.right, r.bottom);
}

void UpdateBndBox() {
    Box& l = obj->LBndBox[ActivePage];
    Box& r = obj->RBndBox[ActivePage];
    GetPolyBoundingBox(obj->StartPoint, obj->NumPoints, LeftPixelList, l);
    GetPolyBoundingBox(obj->StartPoint, obj->NumPoints, RightPixelList, r);
    ClipBoxNoDraw(l, l, LScreenMask);
    ClipBoxNoDraw(r, r, RScreenMask);
}

void MoveObject(CycleMode mode, QPoint DeltaPosit) {
    const QFloat* TestPoint = obj->Position;
    if (mode == CycleMode::edges) {
        QAssignQPoint(FrontPoint, obj->Position);
        FrontPoint[2] = QWrapSub(FrontPoint[2], ObjectRadius);
        TestPoint = FrontPoint;
    }
    OutCode = GetOutCodePoint3D(TestPoint, LScreenMask, RScreenMask);
    if (mode != CycleMode::faces && WalkThru != 0)
        Direction = TotallyFree;
    else
        Direction = SetDirectionFlags(OutCode);

    GetDeltaPosit(DeltaPosit);
    QAdd(obj->Position, obj->Position, DeltaPosit);
    AddPList(obj->StartPoint, obj->NumPoints, DeltaPosit);
    if (Data[3] != 0 || Data[4] != 0 || Data[5] != 0) {
        MouseRotation();
        TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
    }
    ProjectPList(obj->StartPoint, obj->NumPoints);
}

namespace {

// The skeleton the three cycles share; they differ in the test point and in whether WalkThru
// frees the motion (MoveObject), and in how they draw and record.
std::int16_t FrameCycle(CycleMode mode) {
    if (obj == nullptr) return -1;
    ProjectPList(0, NumPoints);
    SwapActiveAndVisual();
    int FirstTime = 1;
    QPoint DeltaPosit;
    for (;;) {
        State = GetMouseData[Mouse](Data);
        if (State == 0 && FirstTime == 0) {
            if (kbhit()) return 1;  // the key stays unread
            continue;
        }
        FirstTime = 0;
        BlankObject();
        // A button event erases, on this page, the area of the image on view as well.
        if ((Data[6] & 1) && State == 2) {
            UpdateBndBox();
            BlankObject();
        }
        if ((Data[6] & 4) && State == 2) {
            UpdateBndBox();
            BlankObject();
        }

        MoveObject(mode, DeltaPosit);

        switch (mode) {
            case CycleMode::points:
                DrawPntList(0, NumPoints);
                UpdateBndBox();
                break;
            case CycleMode::edges:
                UpdateBndBox();
                DrawEdgeList(0, NumEdges, obj->LBndBox[ActivePage], obj->RBndBox[ActivePage]);
                break;
            case CycleMode::faces:
                DrawFaceList(0, NumFaces);
                UpdateBndBox();
                break;
        }
        SwapActiveAndVisual();
        delay(30);
    }
}

}  // namespace

std::int16_t Driver6DPoints() { return FrameCycle(CycleMode::points); }
std::int16_t Driver6DEdges() { return FrameCycle(CycleMode::edges); }
std::int16_t Driver6DFaces() { return FrameCycle(CycleMode::faces); }

std::int16_t Driver6D() {
    static std::int16_t (*const DriverCall[3])() = {Driver6DPoints, Driver6DEdges, Driver6DFaces};
    DriverCall[DrawMode]();
    return 1;
}
