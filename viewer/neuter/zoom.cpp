// Zoom and model utilities: nothing in the viewer's flow calls them; they work when called.
#include <cstdint>
#include <cstdlib>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

// Halves or doubles the model in place, averages a face's corners, builds a regular polygon,
// captures two cursor images and beeps. The zooms and the polygon builder start by resetting the
// shared matrix QPM, so a transform held there is lost. The zooms keep ObjectRadius in step with
// the points they rescale.
QMapType CursorMap = {};

void ZoomOut() {
    QPMIdentity();
    // 524288 is 0.5 as a QFloat. The rescale multiplies what QPM already holds, hence the identity
    // first.
    QRescalePM(524288);
    TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
    ObjectRadius >>= 1;
}

void ZoomIn() {
    QPMIdentity();
    QRescalePM(2097152);
    TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
    // A front point nearer than the too-close distance pushes the grown object away.
    if (FrontPoint[2] < -16777216) {
        // ObjectRadius is still the radius before doubling here: at 6.5 the push along z is
        // QDistToScreen, 32.0.
        QPoint Offset = {0, 0, ObjectRadius > QDistToScreen ? ObjectRadius : QDistToScreen};
        AddPList(obj->StartPoint, obj->NumPoints, Offset);
        QAdd(obj->Position, obj->Position, Offset);
    }
    ObjectRadius = static_cast<QFloat>(static_cast<std::uint32_t>(ObjectRadius) << 1);
}

void FindCenterOfPolygon(QPoint Center, const Face AFace) {
    const int n = AFace[0];
    Center[0] = Center[1] = Center[2] = 0;
    for (int j = 1; j <= n; j++) QAdd(Center, Center, QPList[AFace[j]]);
    // The count becomes a QFloat for the division; a face with no corners yields the origin, as
    // QDiv gives 0 for 0 / 0.
    for (int i = 0; i < 3; i++) Center[i] = QDiv(Center[i], n * 1048576);
}

void MakeRegPolygon(std::int16_t NumSides) {
    // A face holds at most 6 corners; other counts build nothing.
    if (NumSides < 3 || NumSides > 6) return;
    const int n = NumSides;
    static const QPoint UnitX = {1048576, 0, 0};
    Face AFace = {};
    QPoint NewPoint = {0, 0, 0};
    AFace[1] = InsertPoint(NewPoint);
    QAssignQPoint(NewPoint, UnitX);
    QPoint SideVector;
    QAssignQPoint(SideVector, UnitX);
    AFace[2] = InsertPoint(NewPoint);
    QPMIdentity();
    // The negative step turns +x toward +y, so four sides give (0,0), (1,0), (1,1), (0,1).
    qastep = -6.2831853f / static_cast<float>(n);
    QUpdateTrigs();
    QRotatePMz();
    for (int i = 2; i <= n - 1; i++) {
        QTransform(SideVector, SideVector);
        QAdd(NewPoint, NewPoint, SideVector);
        AFace[i + 1] = InsertPoint(NewPoint);
    }
    for (int i = 1; i <= n - 1; i++)
        AddEdgeToList(AFace[i], AFace[i + 1], static_cast<std::int16_t>((i % 15) + 1));
    AddEdgeToList(AFace[n], AFace[1], 1);
    AFace[0] = static_cast<std::int16_t>(n);
    AFace[7] = 15;
    AFace[8] = 15;
    AddFaceToList(AFace);
}

void MakeCursor() {
    setcolor(15);
    rectangle(10, 10, 11, 11);
    rectangle(20, 20, 21, 21);
    CursorMap.LeftMap = std::malloc(imagesize(10, 10, 11, 11));
    CursorMap.RightMap = std::malloc(imagesize(20, 20, 21, 21));
    if (CursorMap.LeftMap == nullptr || CursorMap.RightMap == nullptr)
        cab("ERROR: not enough memory");
    // Both images must be captured before the squares are redrawn in colour 0.
    getimage(10, 10, 11, 11, CursorMap.LeftMap);
    getimage(20, 20, 21, 21, CursorMap.RightMap);
    setcolor(0);
    rectangle(10, 10, 11, 11);
    rectangle(20, 20, 21, 21);
}

void NoPick() {
    sound(100);
    delay(100);
    // The tone would otherwise go on after the delay.
    nosound();
}
