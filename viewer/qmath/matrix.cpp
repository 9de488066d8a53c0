// The shared transform matrix QPM: identity, rotations, scale and products.
#include <cmath>

#include "viewer/qmath/qmath.h"

namespace {
constexpr QFloat kOne = 1 << 20;
}  // namespace

QMatrix QPM = {{kOne, 0, 0, 0}, {0, kOne, 0, 0}, {0, 0, kOne, 0}, {0, 0, 0, kOne}};
QMatrix QIdentityPM = {{kOne, 0, 0, 0}, {0, kOne, 0, 0}, {0, 0, kOne, 0}, {0, 0, 0, kOne}};
QMatrix QNullPM = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, kOne}};
QMatrix QZeroPM = {};
float qastep = 0.2618f;
QFloat cs = 0;
QFloat sn = 0;

void QPMIdentity() { QAssignPMatrix(QPM, QIdentityPM); }

void QUpdateTrigs() {
    // Cosine first, each in double precision from the float step.
    cs = QConFloat(std::cos(static_cast<double>(qastep)));
    sn = QConFloat(std::sin(static_cast<double>(qastep)));
}

namespace {

// QPM = R·QPM, R the turn by (cs, sn) about the axis `fixed` that takes axis u toward axis v:
// five elements written over a copy of QNullPM.
void RotatePM(int fixed, int u, int v) {
    QMatrix R;
    QAssignPMatrix(R, QNullPM);
    R[fixed][fixed] = kOne;
    R[u][u] = cs;
    R[u][v] = QWrapNeg(sn);
    R[v][u] = sn;
    R[v][v] = cs;
    QPMultiply(QPM, R, QPM);
}

}  // namespace

void QRotatePMx() { RotatePM(0, 1, 2); }  // a quarter turn takes +y to +z
void QRotatePMy() { RotatePM(1, 0, 2); }  // +x to +z
void QRotatePMz() { RotatePM(2, 1, 0); }  // +y to +x

void QRescalePM(QFloat factor) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) QPM[i][j] = QMult(factor, QPM[i][j]);
}

void QTransform(QPoint q, const QPoint p) {
    QPoint t;
    for (int i = 0; i < 3; ++i) {
        t[i] = QPM[i][3];
        for (int j = 0; j < 3; ++j) t[i] = QWrapAdd(t[i], QMult(QPM[i][j], p[j]));
    }
    QAssignQPoint(q, t);
}

void QAssignPMatrix(QMatrix A, const QMatrix B) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) A[i][j] = B[i][j];
}

void QPMultiply(QMatrix C, const QMatrix A, const QMatrix B) {
    QMatrix Temp;
    QAssignPMatrix(Temp, QZeroPM);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) Temp[i][j] = QWrapAdd(Temp[i][j], QMult(A[i][k], B[k][j]));
    QAssignPMatrix(C, Temp);
}
