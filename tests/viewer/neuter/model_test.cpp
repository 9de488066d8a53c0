// The model file: the loader on well-formed files in any layout, the start-up shares, and every
// malformed file refused with the file name, the line and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/default_screen.h"
#include "tests/support/model_fixture.h"
#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

using namespace std::string_view_literals;

TEST(ModelFile, TheTriangleLoadsAsNamedPointsEdgesAndAFace) {
    const std::string file = WriteModelFile(kTriangle);
    StartAndLoad(file.c_str());
    EXPECT_EQ(NumPoints, 3);
    EXPECT_EQ(NumEdges, 3);
    EXPECT_EQ(NumFaces, 1);
    EXPECT_EQ(obj->NumPoints, 3);
    EXPECT_EQ(obj->StartPoint, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IList[i], i);
    EXPECT_EQ(QPList[1][0], 1048576);
    EXPECT_EQ(QPList[2][1], 1048576);
    const Edge edges[3] = {{0, 1, 15}, {1, 2, 15}, {2, 0, 15}};
    for (int e = 0; e < 3; ++e)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(EdgeList[e][k], edges[e][k]);
    const Face face = {3, 0, 1, 2, 0, 0, 0, 4, 4, 0};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(FaceList[0][j], face[j]) << j;
    EXPECT_EQ(obj->LBndBox[0].right, LScreenMask.right);
    EXPECT_EQ(obj->RBndBox[1].left, RScreenMask.left);
}

// A face of no corners is a face the file gives nothing more of than its colour: it loads, its
// corner slots stay zero, and it is never painted.
TEST(ModelFile, AFaceOfNoCornersLoadsAndIsNeverPainted) {
    StartDefaultScreen();
    const std::string file =
        WriteModelFile("3 3 2\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 2 4\n0 12\n");
    StartAndLoad(file.c_str());
    ASSERT_EQ(NumFaces, 2);
    const Face none = {0, 0, 0, 0, 0, 0, 0, 12, 12, 0};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(FaceList[1][j], none[j]) << j;
    AutoScaleAndCenter(12582912);
    ProjectPList(0, NumPoints);
    DrawFaceList(0, NumFaces);
    const std::vector<int> page = PageContents(0);
    EXPECT_NE(std::count(page.begin(), page.end(), 4), 0);
    EXPECT_EQ(std::count(page.begin(), page.end(), 12), 0);
}

TEST(ModelFile, AnyLayoutOfWhiteSpaceLoadsAlike) {
    const std::string one_line =
        WriteModelFile("3 3 1 0 0 0 1 0 0 0 1 0 0 1 15 1 2 15 2 0 15 3 0 1 2 4", "_a.sim");
    const std::string scattered = WriteModelFile(
        "\r\n  3\t3\n\n1\n0\n0\n0 1\t\t0 0\r\n0 1 0 0 1 15 1 2\n15 2 0 15 3\n0 1 2\n4", "_b.sim");
    StartAndLoad(one_line.c_str());
    QPoint first[3];
    for (int i = 0; i < 3; ++i) QAssignQPoint(first[i], QPList[i]);
    Reset();
    SilentLoad(scattered.c_str());
    EXPECT_EQ(NumPoints, 3);
    EXPECT_EQ(NumFaces, 1);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(QPList[i][k], first[i][k]);
    EXPECT_EQ(FaceList[0][7], 4);
}

TEST(ModelFile, CoordinatesTruncateTheirSinglePrecisionValue) {
    const std::string file = WriteModelFile("2 1 0\n0.5 -0.3 1e-7\n0 0 0\n0 1 15\n");
    StartAndLoad(file.c_str());
    EXPECT_EQ(QPList[0][0], 524288);
    EXPECT_EQ(QPList[0][1], static_cast<QFloat>(static_cast<double>(-0.3f) * 1048576.0));
    EXPECT_EQ(QPList[0][1], -314572);  // −314572.8 of the exact −0.3, truncated toward zero
    EXPECT_EQ(QPList[0][2], 0);
}

TEST(ModelFile, NumbersInEveryFormTheRunTimeLibraryReadsLoadAsBefore) {
    // A sign +, a hexadecimal fraction, no digit before the point, leading zeros.
    const std::string file = WriteModelFile("2 +1 0\n+0.5 0x1p-1 .25\n-0 1e0 000.5\n+0 001 -15\n");
    StartAndLoad(file.c_str());
    const QPoint expected[2] = {{524288, 524288, 262144}, {0, 1048576, 524288}};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(QPList[i][k], expected[i][k]) << i << " " << k;
    EXPECT_EQ(NumEdges, 1);
    EXPECT_EQ(EdgeList[0][1], 1);
    EXPECT_EQ(EdgeList[0][2], -15);
}

TEST(ModelFile, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string file = WriteModelFile(
        "\xEF\xBB\xBF"
        "2 1 0\n0 0 0\n1 0 0\n0 1 9\n");
    StartAndLoad(file.c_str());
    EXPECT_EQ(NumPoints, 2);
    EXPECT_EQ(NumEdges, 1);
    EXPECT_EQ(EdgeList[0][2], 9);
}

// Read as DOS reads a text file: a Ctrl-Z ends the file, whatever follows it; one before the
// model is whole leaves it short.
TEST(ModelFile, ACtrlZEndsTheFile) {
    const std::string file =
        WriteModelFile("2 1 0\r\n0 0 0\r\n1 0 0\r\n0 1 9\r\n\x1A\x1A junk 7\n");
    StartAndLoad(file.c_str());
    EXPECT_EQ(NumPoints, 2);
    EXPECT_EQ(NumEdges, 1);
    EXPECT_EQ(EdgeList[0][2], 9);
}

TEST(StartUpShares, TwentiethsRoundedDown) {
    const std::int32_t cases[][6] = {{100, 150, 50, 6, 10, 3},
                                     {1000, 2000, 50, 6, 13, 1},
                                     {4, 6, 0, 8, 12, 0},
                                     {30000, 600, 40, 19, 1, 1},
                                     {0, 2, 0, 0, 20, 0}};
    for (const auto& c : cases) {
        std::int32_t ratio[3] = {c[0], c[1], c[2]};
        ShareOutRatio(ratio);
        EXPECT_EQ(ratio[0], c[3]) << c[0];
        EXPECT_EQ(ratio[1], c[4]) << c[0];
        EXPECT_EQ(ratio[2], c[5]) << c[0];
    }
}

struct Malformed {
    const char* label;
    std::string_view text;  // null: the name of a folder
    const char* message;
};

// Every one of these ends through cab with status 1 and its message.
const Malformed kMalformed[] = {
    {"empty", "", ": line 1: the file ends before the point count\n$"},
    {"short_header", "3 3", ": line 1: the file ends before the face count\n$"},
    {"negative_count", "-1 0 0",
     ": line 1: the point count is -1; it must lie between 0 and 32767\n$"},
    {"huge_count", "3 40000 0",
     ": line 1: the edge count is 40000; it must lie between 0 and 32767\n$"},
    {"overlong_count", "3 99999999999999999999999 0",
     ": line 1: the edge count is 99999999999999999999999; it must"},
    {"overlong_token",
     "2 1 0\n0 0 0\n1 0 "
     "0."
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000001\n0 1 15\n",
     ": line 3: z of point 1 is too long to be a number\n$"},
    {"fraction_count", "3.5 3 1",
     ": line 1: the point count should be a whole number, not \"3.5\"\n$"},
    {"word_count", "3\nx 0", ": line 2: the edge count should be a whole number, not \"x\"\n$"},
    {"digits_then_letter", "3x 0 0",
     ": line 1: the point count should be a whole number, not \"3x\"\n$"},
    {"ten_digit_count", "1234567890 0 0",
     ": line 1: the point count is 1234567890; it must lie between 0 and 32767\n$"},
    {"zero_counts", "0 0 0\n", ": line 1: the counts of points, edges and faces add up to 0"},
    {"no_points", "0 2 0\n0 0 1\n0 0 1\n", "^ERROR: not enough memory\n$"},
    {"early_end", "3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 2\n",
     ": line 8: the file ends before the colour of face 0\n$"},
    {"missing_points", "3 1 0\n0 0 0\n1 0 0\n", ": line 3: the file ends before x of point 2\n$"},
    {"word_coordinate", "2 1 0\n0 0 0\n1 abc 0\n0 1 15\n",
     ": line 3: y of point 1 should be a number, not \"abc\"\n$"},
    {"two_decimal_points", "2 1 0\n0 1.5.3 0\n0 0 0\n0 1 15\n",
     ": line 2: y of point 0 should be a number, not \"1.5.3\"\n$"},
    {"eight_digit_coordinate", "2 1 0\n0 0 0\n1234.5678 0 0\n0 1 15\n",
     ": line 3: x of point 1 is 1234.5678; a coordinate must lie strictly between"},
    {"coordinate_1024", "2 1 0\n1024 0 0\n0 0 0\n0 1 15\n",
     ": line 2: x of point 0 is 1024; a coordinate must lie strictly between -1024 and 1024\n$"},
    {"coordinate_minus_1024", "2 1 0\n0 0 -1024\n0 0 0\n0 1 15\n",
     ": line 2: z of point 0 is -1024;"},
    {"coordinate_nan", "2 1 0\n0 nan 0\n0 0 0\n0 1 15\n", ": line 2: y of point 0 is nan;"},
    {"coordinate_inf", "2 1 0\n0 0 0\ninf 0 0\n0 1 15\n", ": line 3: x of point 1 is inf;"},
    {"coordinate_overflow", "2 1 0\n0 0 0\n1e40 0 0\n0 1 15\n", ": line 3: x of point 1 is 1e40;"},
    {"edge_past_last_point", "3 2 0\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 3 15\n",
     ": line 6: the second point of edge 1 is 3; it must lie between 0 and 2\n$"},
    {"edge_negative_point", "3 1 0\n0 0 0\n1 0 0\n0 1 0\n-1 1 15\n",
     ": line 5: the first point of edge 0 is -1;"},
    {"edge_colour_word", "3 1 0\n0 0 0\n1 0 0\n0 1 0\n0 1 red\n",
     ": line 5: the colour of edge 0 should be a whole number, not \"red\"\n$"},
    {"edge_colour_huge", "3 1 0\n0 0 0\n1 0 0\n0 1 0\n0 1 40000\n",
     ": line 5: the colour of edge 0 is 40000; it must lie between -32768 and 32767\n$"},
    {"seven_corners", "3 1 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n7 0 1 2 0 1 2 0 4\n",
     ": line 6: the corner count of face 0 is 7; it must lie between 0 and 6\n$"},
    {"negative_corners", "3 1 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n-1 4\n",
     ": line 6: the corner count of face 0 is -1;"},
    {"corner_past_last_point", "3 1 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n3 0 5 2 4\n",
     ": line 6: corner 2 of face 0 is 5; it must lie between 0 and 2\n$"},
    {"all_points_equal", "2 1 0\n1 1 1\n1 1 1\n0 1 15\n",
     ": the model is too small to scale: its largest extent is 0;"},
    {"too_small", "2 1 0\n0 0 0\n0.005 0 0\n0 1 15\n",
     ": the model is too small to scale: its largest extent is 0.0049"},
    // A byte no number is written with ends the token, which is refused with the byte named.
    {"nul_after_count", "1\0 99999junk 0 0\n0 0 0\n"sv,
     ": line 1: the point count \"1\" followed by a NUL byte is not a number\n$"},
    {"nuls", std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16),
     ": line 1: the point count is a NUL byte, not a number\n$"},
    {"nul_in_colour", "3 1 0\n0 0 0\n1 0 0\n0 1 0\n0 1 1\0 5\n"sv,
     ": line 5: the colour of edge 0 \"1\" followed by a NUL byte is not a number\n$"},
    {"nul_in_coordinate",
     "2 1 0\n0 0 0\n0.5\0"
     "7 0 0\n0 1 15\n"sv,
     ": line 3: x of point 1 \"0.5\" followed by a NUL byte is not a number\n$"},
    {"byte_past_ascii", "2 1 0\n0 0 0\n1 \x85 1\n0 1 15\n",
     ": line 3: y of point 1 is the byte 0x85, not a number\n$"},
    {"byte_order_mark_later",
     "2 1 0\n\xEF\xBB\xBF"
     "0 0 0\n1 1 1\n0 1 15\n",
     ": line 2: x of point 0 is a byte-order mark, not a number\n$"},
    {"ctrl_z_before_the_end", "2 1 0\n0 0 0\n1 0\x1A 0\n0 1 15\n",
     ": line 3: the file ends before z of point 1\n$"},
    {"folder", {}, "^stereon: [^\n]*_folder: Is a directory\nFile not found.\n$"},
};

class MalformedModel : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedModel, EndsWithItsMessage) {
    const Malformed& bad = GetParam();
    std::string file;
    if (bad.text.data() != nullptr) {
        file = WriteModelFile(std::string(bad.text));
    } else {
        file = WriteModelFile("", "_folder");
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
    }
    std::string expected = bad.message;
    if (expected[0] != '^') {
        // The file name stands literally at the start of the message: its dots are escaped.
        std::string literal;
        for (char c : file) literal += (c == '.') ? std::string("[.]") : std::string(1, c);
        expected = "^" + literal + expected;
    }
    EXPECT_EXIT(
        {
            MessagesToStderr();
            StartAndLoad(file.c_str());
            AutoScaleAndCenter(12582912);
            std::exit(0);
        },
        testing::ExitedWithCode(1), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedModel, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& param_info) {
                             return std::string(param_info.param.label);
                         });

TEST(ModelFile, AMissingFileIsNotFound) {
    EXPECT_EXIT(
        (MessagesToStderr(), StartAndLoad("/nonexistent/shuttle.sim")), testing::ExitedWithCode(1),
        "^stereon: /nonexistent/shuttle.sim: No such file or directory\nFile not found.\n$");
}

TEST(ModelFile, TheLoaderItselfRefusesAMalformedHeader) {
    const std::string file = WriteModelFile("3 -2 0\n");
    obj = &TheObject;
    const std::int32_t weights[3] = {5, 9, 5};
    InitNList(weights);
    EXPECT_EXIT((MessagesToStderr(), SilentLoad(file.c_str())), testing::ExitedWithCode(1),
                ": line 1: the edge count is -2; it must lie between 0 and 32767\n$");
}

TEST(ModelFile, IsReadOnceForTheCountsAndTheLoad) {
    const std::string file = WriteModelFile(kTriangle);
    obj = &TheObject;
    std::int32_t ratio[3] = {0, 0, 0};
    GetOptimalRatio(ratio, file.c_str());
    // Gone after its first reading: the check and the load go on from the copy in memory.
    std::filesystem::remove(file);
    CheckModelCounts(file.c_str());
    ShareOutRatio(ratio);
    InitNList(ratio);
    SilentLoad(file.c_str());
    EXPECT_EQ(NumPoints, 3);
    EXPECT_EQ(NumFaces, 1);
    EXPECT_EQ(FaceList[0][7], 4);
}

TEST(ModelFile, AFileLongerThanAnyModelIsReadNoFurther) {
    // The first point lies past the 64 MiB the reader takes in; the line is the last one read.
    const std::string file =
        WriteModelFile("1 1 0\n" + std::string(64 << 20, ' ') + "0 0 0\n0 0 15\n");
    EXPECT_EXIT((MessagesToStderr(), StartAndLoad(file.c_str())), testing::ExitedWithCode(1),
                ": line 1: the file goes on past 64 MiB before x of point 0; no model is that "
                "long\n$");
    std::filesystem::remove(file);
}

// The first colour outside 0 … 15, and only the first, is named on standard error.
TEST(ModelFile, TheFirstColourOffTheScreenIsNamedWithWhatItDraws) {
    struct Case {
        const char* colours;  // the three edges' and the face's
        const char* note;     // after "<file>: line <n>: "
    };
    const Case cases[] = {
        {"15 15 15 4", nullptr},
        {"16 15 15 4", "5: edge colour 16 is drawn as 0\n"},
        {"15 -1 33 4", "6: edge colour -1 is drawn as 15\n"},
        {"15 15 15 300", "8: face colour 300 is drawn as 12\n"},
        {"15 15 15 510", "8: face colour 510 is not drawn\n"},
    };
    obj = &TheObject;
    const std::int32_t weights[3] = {5, 9, 5};
    InitNList(weights);
    for (const Case& c : cases) {
        int e0, e1, e2, f;
        ASSERT_EQ(std::sscanf(c.colours, "%d %d %d %d", &e0, &e1, &e2, &f), 4);
        const std::string text = "3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 " + std::to_string(e0) +
                                 "\n1 2 " + std::to_string(e1) + "\n2 0 " + std::to_string(e2) +
                                 "\n3 0 1 2 " + std::to_string(f) + "\n";
        const std::string file = WriteModelFile(text);
        testing::internal::CaptureStderr();
        Reset();
        SilentLoad(file.c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.note ? "stereon: " + file + ": line " + c.note : "") << c.colours;
        EXPECT_EQ(FaceList[0][7], f);
    }
}
