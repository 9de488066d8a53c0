// Fitting the loaded model to the view: its bounding box centred on the origin, its largest
// extent scaled to the wanted size.
#include <cstdio>

#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"

namespace {
constexpr QFloat kTwo = 2097152;  // 2.0
}

void AutoScaleAndCenter(QFloat Scalar) {
    const QPoint QZero = {0, 0, 0};
    const QFloat* first = QPList[IList[obj->StartPoint]];
    QFloat xmax = first[0], xmin = first[0];
    QFloat ymax = first[1], ymin = first[1];
    QFloat zmax = first[2], zmin = first[2];
    for (int i = obj->StartPoint; i < obj->StartPoint + obj->NumPoints; ++i) {
        const QFloat* p = QPList[IList[i]];
        if (p[0] > xmax) xmax = p[0];
        if (p[0] < xmin) xmin = p[0];
        if (p[1] > ymax) ymax = p[1];
        if (p[1] < ymin) ymin = p[1];
        if (p[2] > zmax) zmax = p[2];
        if (p[2] < zmin) zmin = p[2];
    }
    // The model file keeps coordinates within ±1024, so these sums and spans fit a QFloat.
    const QPoint Center = {QDiv(QWrapAdd(xmax, xmin), kTwo), QDiv(QWrapAdd(ymax, ymin), kTwo),
                           QDiv(QWrapAdd(zmax, zmin), kTwo)};
    SubtractPList(obj->StartPoint, obj->NumPoints, Center);
    QAssignQPoint(obj->Position, QZero);

    const QFloat scalex = QWrapSub(xmax, xmin);
    const QFloat scaley = QWrapSub(ymax, ymin);
    const QFloat scalez = QWrapSub(zmax, zmin);
    QFloat Scale = scalex > scaley ? scalex : scaley;
    Scale = Scale > scalez ? Scale : scalez;

    // Scalar / Scale must be a QFloat: a model of no extent, or one so small that the factor
    // would pass 2048, cannot be scaled and is refused.
    const long long magnitude = Scalar < 0 ? -static_cast<long long>(Scalar) : Scalar;
    if (static_cast<long long>(Scale) * 2048 <= magnitude) {
        char message[512];
        std::snprintf(message, sizeof message,
                      "%s: the model is too small to scale: its largest extent is %.7g; it must "
                      "be more than %.7g",
                      ModelFileName[0] != '\0' ? ModelFileName : "The model",
                      static_cast<double>(Scale) / 1048576.0,
                      static_cast<double>(magnitude) / 1048576.0 / 2048.0);
        cab(message);
    }
    QPMIdentity();
    QRescalePM(QDiv(Scalar, Scale));
    TransfPList(obj->StartPoint, obj->NumPoints, QZero);
}
