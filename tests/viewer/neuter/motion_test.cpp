// The limits on motion: the direction word of an outcode, the limited move, the scales of moves
// and turns, and the near limit that no sequence of moves can carry a test point past.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

#include "tests/support/default_screen.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {
constexpr QFloat One = 1 << 20;
constexpr QFloat NearLimit = -16 * One;
constexpr QFloat EyeClear = -32 * One + One / 32;  // 1/32 short of the eye plane
constexpr QFloat TopZ = INT32_MAX - One / 16;      // 1/16 short of the top of the range
const Box Everywhere{-32768, 32767, -32768, 32767};
}  // namespace

TEST(Motion, DirectionWords) {
    struct Case {
        int outcode;
        int direction;
    };
    const Case cases[] = {
        {0, 63},
        {256, 59},      // too close: only the move toward the viewer stops
        {8 + 64, 51},   // both images beyond +x: no +x
        {4 + 128, 58},  // both beyond −x: no −x
        {8 + 4, 51},    // +x decides when both vertical kinds are present
        {16, 59},       // the right image sideways blocks only the approach
        {32 + 256, 59},
        {1 + 64, 35},  // left image beyond the right edge: no +y either
        {2, 57},       // beyond the left edge: no −y
        {1 + 2 + 4 + 8 + 16 + 32 + 64 + 128 + 256, 33},  // −x stays when +x is blocked; away always
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetDirectionFlags(static_cast<std::int16_t>(c.outcode)), c.direction)
            << c.outcode;
}

TEST(Motion, RestrictPositDropsOnlyDisallowedComponents) {
    struct Case {
        int direction;
        QFloat in[3];
        QFloat out[3];
        int result;
    };
    const Case cases[] = {
        {63, {-5, 7, -9}, {-5, 7, -9}, 1},    {59, {0, 0, -One}, {0, 0, 0}, 0},
        {59, {0, 0, One}, {0, 0, One}, 0},    {51, {One, -One, 0}, {0, -One, 0}, 0},
        {58, {-One, One, 0}, {0, One, 0}, 0}, {35, {One, One, One}, {0, 0, One}, 0},
        {0, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        Direction = static_cast<std::int16_t>(c.direction);
        QPoint p = {c.in[0], c.in[1], c.in[2]};
        EXPECT_EQ(RestrictPosit(p), c.result) << c.direction;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], c.out[i]) << c.direction << " axis " << i;
    }
}

TEST(Motion, MoveScales) {
    struct Case {
        std::int16_t data[3];
        QFloat move[3];
    };
    const Case cases[] = {
        {{64, 0, 0}, {One, 0, 0}},
        {{0, 0, 32}, {0, 0, -One}},    // positive z comes toward the viewer
        {{-1, 0, 0}, {-16384, 0, 0}},  // 1/64
        {{0, -32768, -32}, {0, -512 * One, One}},
    };
    Direction = TotallyFree;
    for (const Case& c : cases) {
        for (int i = 0; i < 7; ++i) Data[i] = i < 3 ? c.data[i] : 0;
        QPoint move;
        GetDeltaPosit(move);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(move[i], c.move[i]) << c.data[0] << " axis " << i;
    }
}

TEST(Motion, OutCodeOfThePointAtTheNearLimit) {
    const QPoint at = {0, 0, NearLimit};
    const QPoint short_of = {0, 0, NearLimit + 1};
    EXPECT_EQ(GetOutCodePoint3D(at, Everywhere, Everywhere), 256);
    EXPECT_EQ(GetOutCodePoint3D(short_of, Everywhere, Everywhere), 0);
}

TEST(Motion, TurnScalesAndOrder) {
    struct Case {
        std::int16_t turns[3];
        double x, z;
    };
    const Case cases[] = {
        {{200, 0, 0}, 1.0, 0.0}, {{1, 0, 0}, 0.005, 0.0}, {{200, 0, 100}, 1.0, 0.5}};
    for (const Case& c : cases) {
        for (int i = 0; i < 7; ++i) Data[i] = i >= 3 && i < 6 ? c.turns[i - 3] : 0;
        MouseRotation();
        auto at = [](int r, int k) { return QPM[r][k] / double(One); };
        // The turn about x comes first, then the one about z: only in that order does the x turn's
        // mixing of y and z reach row 0. Magnitudes only, whatever the turning sense.
        EXPECT_NEAR(at(0, 0), std::cos(c.z), 1e-4) << c.turns[0];
        EXPECT_NEAR(at(1, 1), std::cos(c.z) * std::cos(c.x), 1e-4) << c.turns[0];
        EXPECT_NEAR(at(2, 2), std::cos(c.x), 1e-4) << c.turns[0];
        EXPECT_NEAR(std::abs(at(2, 1)), std::sin(c.x), 1e-4) << c.turns[0];
        EXPECT_NEAR(std::abs(at(0, 2)), std::sin(c.z) * std::sin(c.x), 1e-4) << c.turns[0];
        EXPECT_FLOAT_EQ(qastep, static_cast<float>(c.turns[2] / 200.0));
    }
}

// A move toward the viewer goes as the counts say, also across the near limit; only one of 16
// units or more that would reach the eye plane stops 1/32 unit short of it, nearer than any
// shorter move comes. A move away goes as written until the object would leave the QFloat range.
TEST(Motion, MovesGoAsWrittenUpToTheEyePlaneAndTheTopOfTheRange) {
    struct Case {
        const char* what;
        QFloat from;
        std::int16_t counts;  // Data[2]: positive toward the viewer, 32 a unit
        QFloat to;
    };
    const Case cases[] = {
        {"across the limit", -31 * One / 2, 32, -33 * One / 2},
        {"the longest ordinary move", -31 * One / 2, 511, -31 * One / 2 - 511 * (One / 32)},
        {"the nearest an ordinary move comes", NearLimit + 1, 511, EyeClear + 1},
        {"16 units from just short of the limit", NearLimit + 1, 512, EyeClear},
        {"as far as a count goes", NearLimit + 1, 32767, EyeClear},
        {"a long move that stays clear", 0, 600, -600 * (One / 32)},
        {"at the limit nothing comes nearer", NearLimit, 32, NearLimit},
        {"away, far", 1000 * One, -32768, 2024 * One},
        {"away, past the top", 1500 * One, -32768, TopZ},
        {"away, at the top", TopZ, -1, TopZ},
    };
    for (const Case& c : cases) {
        QPoint p = {0, 0, c.from};
        Direction = SetDirectionFlags(GetOutCodePoint3D(p, Everywhere, Everywhere));
        for (int i = 0; i < 7; ++i) Data[i] = 0;
        Data[2] = c.counts;
        QPoint move;
        GetDeltaPosit(move);
        QAdd(p, p, move);
        EXPECT_EQ(p[2], c.to) << c.what;
    }
}

// The object's farthest point, not only its test point, stops at the top of the range, with room
// for it to turn there.
TEST(Motion, AMoveAwayStopsWhereTheObjectsFarthestPointWouldLeaveTheRange) {
    const std::int32_t weights[3] = {5, 9, 5};
    InitNList(weights);
    const QFloat z = 2040 * One;
    const QPoint centre = {0, 0, z}, side = {6 * One, 0, z}, front = {0, 0, z - 3 * One};
    InsertPoint(centre);
    InsertPoint(side);
    InsertPoint(front);
    obj = &TheObject;
    TheObject = {};
    TheObject.NumPoints = NumPoints;
    TheObject.Position[2] = z;
    QPoint p = {0, 0, z};
    Direction = SetDirectionFlags(GetOutCodePoint3D(p, Everywhere, Everywhere));
    for (int i = 0; i < 7; ++i) Data[i] = 0;
    Data[2] = -32 * 10;  // 10 units away
    QPoint move;
    GetDeltaPosit(move);
    // The side point is 6 units from the centre: a turn could bring it 6 units behind it.
    EXPECT_EQ(move[2], TopZ - 6 * One - z);
}

// Random sequences of moves, large and small, mostly toward the viewer, through the real outcode
// and direction word: the test point never reaches the eye plane nor wraps past the top.
TEST(Motion, NoSequenceOfMovesPassesTheLimits) {
    // The screen of the default settings.
    DefaultScreenConstants();
    LScreenMask = Box{0, 349, 0, 307};
    RScreenMask = Box{0, 349, 331, 639};
    QSetScalars();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::uniform_int_distribution<int> small(-40, 40);
    int at_near = 0, at_far = 0;
    for (int run = 0; run < 50; ++run) {
        QPoint p = {0, 0, static_cast<QFloat>(small(rng)) * One / 4};
        for (int frame = 0; frame < 2000; ++frame) {
            Direction = SetDirectionFlags(GetOutCodePoint3D(p, LScreenMask, RScreenMask));
            for (int i = 0; i < 3; ++i)
                Data[i] = static_cast<std::int16_t>(rng() % 8 == 0 ? any(rng)
                                                                   : small(rng) / (i < 2 ? 5 : 1));
            if (rng() % 2) Data[2] = static_cast<std::int16_t>(std::abs(Data[2]));  // toward
            QPoint move;
            GetDeltaPosit(move);
            QAdd(p, p, move);
            ASSERT_GE(p[2], EyeClear) << "run " << run << " frame " << frame;
            ASSERT_LE(p[2], TopZ) << "run " << run << " frame " << frame;
            at_near += p[2] == EyeClear;
            at_far += p[2] == TopZ;
        }
    }
    EXPECT_GT(at_near, 0);  // the sequences did press against both limits
    EXPECT_GT(at_far, 0);
}
