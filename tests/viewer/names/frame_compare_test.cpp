// Long sessions on real models, every frame drawn twice: by the drawing as it runs and with the
// written routines alone (the written sort's order for every frame). The pictures and the boxes
// must agree frame by frame, near-limit cuts included, in every mode the faster roads touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/graphics.h"
#include "tests/support/default_screen.h"
#include "tests/support/model_fixture.h"
#include "tests/support/video_pages.h"
#include "tests/support/written_sorts.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/names/qsort.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat U = 1048576;  // 1.0

// A torus of rings x sides quads with edges round and along the tube, coloured in bands: many
// edges of equal depth (it is symmetric) and of different colours.
std::string Torus(int rings, int sides) {
    std::ostringstream out;
    const int points = rings * sides;
    out << points << " " << 2 * points << " " << points << "\n";
    const double pi = std::acos(-1.0);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            const double a = 2 * pi * i / rings, b = 2 * pi * j / sides;
            const double r = 3.0 + std::cos(b);
            out << r * std::cos(a) << " " << r * std::sin(a) << " " << std::sin(b) << "\n";
        }
    const auto name = [&](int i, int j) { return (i % rings) * sides + j % sides; };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            out << name(i, j) << " " << name(i + 1, j) << " " << 9 + j % 6 << "\n";
            out << name(i, j) << " " << name(i, j + 1) << " " << 9 + i % 6 << "\n";
        }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j)
            out << "4 " << name(i, j) << " " << name(i + 1, j) << " " << name(i + 1, j + 1) << " "
                << name(i, j + 1) << " " << 9 + j % 6 << "\n";
    return out.str();
}

// Frame f's turn (about each axis in turn, by steps of different sizes) and its depth: the
// model comes toward the eyes until its front crosses the near limit, and goes back.
void MoveForFrame(int f, QFloat& depth) {
    qastep = 0.03f + 0.011f * static_cast<float>(f % 5);
    QUpdateTrigs();
    QPMIdentity();
    if (f % 3 == 0) QRotatePMx();
    if (f % 3 == 1) QRotatePMy();
    if (f % 3 == 2) QRotatePMz();
    TransfPList(0, NumPoints, obj->Position);
    const int phase = f % 60;
    const QFloat want = -(phase < 30 ? phase : 60 - phase) * (U * 11 / 15);  // 0 ... -22.0
    const QPoint delta = {0, 0, QWrapSub(want, depth)};
    AddPList(0, NumPoints, delta);
    QAdd(obj->Position, obj->Position, delta);
    depth = want;
    ProjectPList(0, NumPoints);
}

enum class Mode { edges, faces };

struct Drawn {
    std::vector<int> page;
    Box left, right;
};

// Edges: drawn with the faster order of equal keys and with the written one. Faces: drawn as they
// run; the order they were painted in must be the written sort's, for the same boxes, and the
// picture the one a painting in that order gives.
Drawn Draw(Mode mode, bool faster) {
    cleardevice();
    Box l = {100, 200, 100, 200}, r = {100, 200, 400, 500};
    if (mode == Mode::edges) {
        EdgeTiesByPicture = faster;
        DrawEdgeList(0, NumEdges, l, r);
        EdgeTiesByPicture = true;
    } else {
        DrawFaceList(0, NumFaces);
        std::vector<std::int16_t> written(NumFaces);
        for (int f = 0; f < NumFaces; ++f) written[f] = static_cast<std::int16_t>(f);
        WrittenFaces list{written};
        qsort(NumFaces, list);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), SFaceList));
    }
    return {PageContents(0), l, r};
}

void Session(const std::string& file, Mode mode, int frames) {
    StartDefaultScreen();
    StartAndLoad(file.c_str());
    AutoScaleAndCenter(12 * U);
    QFloat depth = 0;
    int cut_frames = 0;
    for (int f = 0; f < frames; ++f) {
        MoveForFrame(f, depth);
        bool near = false;
        for (int i = 0; i < NumPoints; ++i) near = near || NameTooClose[IList[i]] != 0;
        cut_frames += near ? 1 : 0;
        const Drawn fast = Draw(mode, true);
        const Drawn written = Draw(mode, false);
        ASSERT_EQ(fast.page, written.page) << file << " frame " << f;
        ASSERT_TRUE(
            fast.left.top == written.left.top && fast.left.bottom == written.left.bottom &&
            fast.left.left == written.left.left && fast.left.right == written.left.right &&
            fast.right.top == written.right.top && fast.right.bottom == written.right.bottom &&
            fast.right.left == written.right.left && fast.right.right == written.right.right)
            << file << " frame " << f;
    }
    EXPECT_GT(cut_frames, frames / 10) << file << ": the session should cross the near limit";
}

}  // namespace

// One model a test, each from a fresh start, as a run of the program has.
TEST(FrameByFrame, EdgesOfTheShuttleAsTheWrittenSortDrawsThem) {
    Session(SOURCE_DIR "/models/shuttle.sim", Mode::edges, 240);
}

TEST(FrameByFrame, EdgesOfTheTeapotAsTheWrittenSortDrawsThem) {
    Session(SOURCE_DIR "/models/teapot.sim", Mode::edges, 240);
}

TEST(FrameByFrame, EdgesOfATwoThousandPointMeshAsTheWrittenSortDrawsThem) {
    Session(WriteModelFile(Torus(64, 32)), Mode::edges, 120);
}

TEST(FrameByFrame, FacesOfTheShuttleInTheWrittenOrder) {
    Session(SOURCE_DIR "/models/shuttle.sim", Mode::faces, 240);
}

TEST(FrameByFrame, FacesOfTheTeapotInTheWrittenOrder) {
    Session(SOURCE_DIR "/models/teapot.sim", Mode::faces, 240);
}

TEST(FrameByFrame, FacesOfATwoThousandPointMeshInTheWrittenOrder) {
    Session(WriteModelFile(Torus(64, 32)), Mode::faces, 120);
}
