// simconv on small files of each format, on meshes too large for the viewer,
// and its command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/simconv/build_model.h"
#include "tools/simconv/convert.h"
#include "tools/simconv/store_budget.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace fs = std::filesystem;

namespace {

struct ReadModel {
    std::vector<std::array<double, 3>> points;
    std::vector<std::array<int, 3>> edges;
    std::vector<std::vector<int>> faces;  // corners, then the colour last
};

ReadModel ReadSim(const fs::path& path) {
    ReadModel m;
    std::ifstream in(path);
    size_t np = 0, ne = 0, nf = 0;
    in >> np >> ne >> nf;
    m.points.resize(np);
    for (auto& p : m.points) in >> p[0] >> p[1] >> p[2];
    m.edges.resize(ne);
    for (auto& e : m.edges) in >> e[0] >> e[1] >> e[2];
    for (size_t f = 0; f < nf; ++f) {
        int n = 0;
        in >> n;
        std::vector<int> face(static_cast<size_t>(n) + 1);
        for (int& v : face) in >> v;
        m.faces.push_back(face);
    }
    EXPECT_TRUE(in) << "the model file ends early: " << path;
    return m;
}

class SimconvTest : public ::testing::Test {
  protected:
    fs::path dir_;
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("simconv-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    bool Run(const std::string& input, simconv::Options options, simconv::Report& report,
             std::string& error) {
        options.input = input;
        options.output = (dir_ / "out.sim").string();
        return simconv::Convert(options, report, error);
    }

    // A flat grid of cells × cells squares as an OBJ file.
    std::string Grid(int cells) {
        const fs::path path = dir_ / ("grid" + std::to_string(cells) + ".obj");
        std::ofstream out(path);
        for (int y = 0; y <= cells; ++y) {
            for (int x = 0; x <= cells; ++x) out << "v " << x << ' ' << y << " 0\n";
        }
        const auto v = [cells](int x, int y) { return y * (cells + 1) + x + 1; };
        for (int y = 0; y < cells; ++y) {
            for (int x = 0; x < cells; ++x) {
                out << "f " << v(x, y) << ' ' << v(x + 1, y) << ' ' << v(x + 1, y + 1) << ' '
                    << v(x, y + 1) << '\n';
            }
        }
        return path.string();
    }
};

std::string Fixture(const char* name) {
    return std::string(SOURCE_DIR) + "/tests/tools/simconv/fixtures/" + name;
}

// Every format: points joined, edges once, colours mapped, within range.
struct FormatCase {
    const char* file;
    size_t points, edges, faces;
    int colour;
};

TEST_F(SimconvTest, ConvertsEachFormat) {
    const FormatCase cases[] = {
        {"polygons.obj", 15, 15, 4, 4},  // red material: dark red, the nearest screen colour
        {"squares.ply", 6, 7, 2, 2},     // green vertex colours; the two shared corners joined
        {"cube.off", 8, 12, 6, 15},     // no colour in the file: white; the degenerate face dropped
        {"square.stl", 4, 5, 2, 15},    // STL repeats every corner; the diagonal is one edge
        {"triangle.gltf", 3, 3, 1, 1},  // blue base colour
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        simconv::Report report;
        std::string error;
        ASSERT_TRUE(Run(Fixture(c.file), {}, report, error)) << error;
        const ReadModel m = ReadSim(dir_ / "out.sim");
        EXPECT_EQ(m.points.size(), c.points);
        EXPECT_EQ(m.edges.size(), c.edges);
        EXPECT_EQ(m.faces.size(), c.faces);
        std::set<std::pair<int, int>> seen;
        for (const auto& e : m.edges) {
            EXPECT_TRUE(seen.insert(std::minmax(e[0], e[1])).second)
                << "edge " << e[0] << "-" << e[1] << " twice";
            EXPECT_EQ(e[2], c.colour);
        }
        double longest = 0.0;
        for (size_t k = 0; k < 3; ++k) {
            double low = 1e9, high = -1e9;
            for (const auto& p : m.points) {
                low = std::min(low, p[k]);
                high = std::max(high, p[k]);
            }
            EXPECT_NEAR(low + high, 0.0, 1e-4) << "not centred on axis " << k;
            longest = std::max(longest, high - low);
        }
        EXPECT_NEAR(longest, 12.0, 1e-4);
        for (const auto& f : m.faces) {
            EXPECT_GE(f.size() - 1, 3u);
            EXPECT_LE(f.size() - 1, 6u);
            EXPECT_EQ(f.back(), c.colour);
        }
    }
}

TEST_F(SimconvTest, SplitsLargeFacesWithoutEdgesAcrossThem) {
    simconv::Report report;
    std::string error;
    ASSERT_TRUE(Run(Fixture("polygons.obj"), {}, report, error)) << error;
    EXPECT_EQ(report.faces_split, 2);
    EXPECT_EQ(report.faces_dropped, 1);
    const ReadModel m = ReadSim(dir_ / "out.sim");
    // Heptagon: 6 + 3 corners; octagon: 6 + 4; the outlines alone make the 15 edges.
    std::vector<size_t> sizes;
    for (const auto& f : m.faces) sizes.push_back(f.size() - 1);
    EXPECT_EQ(sizes, (std::vector<size_t>{6, 3, 6, 4}));
    EXPECT_EQ(m.edges.size(), 15u);
}

// The viewer's upright views show model -y up, -x left and -z toward the eyes. A tetrahedron
// with one corner far along the file's up axis, one along its front and one to its right: each
// lands where the viewer shows up, toward the viewer and right, for every --up.
TEST_F(SimconvTest, TurnsTheFilesUpUpAndItsFrontTowardTheViewer) {
    const struct {
        char up;
        const char* corners;  // the up, front and right corners, and one at the origin
    } cases[] = {{'y', "v 0 4 0\nv 0 0 3\nv 2 0 0\n"},
                 {'z', "v 0 0 4\nv 0 -3 0\nv 2 0 0\n"},
                 {'x', "v 4 0 0\nv 0 3 0\nv 0 0 2\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.up);
        const fs::path obj = dir_ / "corners.obj";
        std::ofstream(obj) << c.corners << "v 0 0 0\nf 1 2 3\nf 1 2 4\nf 1 3 4\nf 2 3 4\n";
        simconv::Options options;
        options.up = c.up;
        simconv::Report report;
        std::string error;
        ASSERT_TRUE(Run(obj.string(), options, report, error)) << error;
        const ReadModel m = ReadSim(dir_ / "out.sim");
        ASSERT_EQ(m.points.size(), 4u);
        // The corner each axis of the viewer reaches farthest along.
        auto extreme = [&](int axis, double sign) {
            int best = 0;
            for (int i = 1; i < 4; ++i)
                if (sign * m.points[i][axis] > sign * m.points[best][axis]) best = i;
            return best;
        };
        EXPECT_EQ(extreme(1, -1), 0) << "the up corner is not at the top";
        EXPECT_EQ(extreme(2, -1), 1) << "the front corner is not nearest the eyes";
        EXPECT_EQ(extreme(0, 1), 2) << "the right corner is not at the right";
    }
}

TEST(SplitPolygon, PiecesCoverEveryCornerAndShareSides) {
    for (int n = 3; n <= 20; ++n) {
        SCOPED_TRACE(n);
        std::vector<int> corners(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) corners[static_cast<size_t>(i)] = i;
        const auto pieces = simconv::SplitPolygon(corners);
        int area_corners = 0;
        std::set<int> covered;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 6u);
            EXPECT_EQ(piece[0], 0);
            area_corners += static_cast<int>(piece.size()) - 2;  // triangles in the piece
            covered.insert(piece.begin(), piece.end());
        }
        EXPECT_EQ(area_corners, n - 2) << "the pieces overlap or leave a gap";
        EXPECT_EQ(covered.size(), static_cast<size_t>(n));
    }
}

TEST(StoreBudget, MatchesTheViewersSums) {
    // Counts 100, 150, 50: shares 6, 10, 3; every product is past 32767 and held there.
    simconv::StoreRoom room = simconv::RoomFor(100, 150, 50);
    EXPECT_EQ(room.shares[0], 6);
    EXPECT_EQ(room.shares[1], 10);
    EXPECT_EQ(room.shares[2], 3);
    EXPECT_EQ(room.points, 32767);
    EXPECT_EQ(room.faces, 32767);
    // The model that needs the whole heap: shares 9, 1, 9, 768 bytes a unit, 7281 units.
    room = simconv::RoomFor(32767, 7281, 32767);
    EXPECT_EQ(room.shares[1], 1);
    EXPECT_EQ(room.edges, 7281);
    std::string reason;
    EXPECT_TRUE(simconv::ModelFits(4, 6, 0, reason));
    EXPECT_TRUE(simconv::ModelFits(1000, 2000, 50, reason))
        << "a kind below a twentieth of the total still gets room: " << reason;
    EXPECT_TRUE(simconv::ModelFits(32767, 32767, 32767, reason)) << reason;
    EXPECT_FALSE(simconv::ModelFits(10, 0, 0, reason))
        << "the viewer cannot load a model without edges";
    EXPECT_FALSE(simconv::ModelFits(40000, 40000, 0, reason));
    EXPECT_NE(reason.find("32767"), std::string::npos) << reason;
}

// simconv's sums against the store itself: for each mix of counts a child process starts the
// store as the viewer does and reports its capacities, or that it could not size them.
TEST(StoreBudget, SimconvsRoomIsTheStoresCapacityForEveryMix) {
    const long counts[] = {0, 1, 50, 1639, 7281, 20000, 32767};
    int mixes = 0;
    for (long p : counts)
        for (long e : counts)
            for (long f : counts) {
                if (p + e + f == 0) continue;
                int channel[2];
                ASSERT_EQ(pipe(channel), 0);
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    close(channel[0]);
                    std::freopen("/dev/null", "w", stdout);
                    std::int32_t ratio[3] = {static_cast<std::int32_t>(p),
                                             static_cast<std::int32_t>(e),
                                             static_cast<std::int32_t>(f)};
                    ShareOutRatio(ratio);
                    InitNList(ratio);
                    const std::int16_t got[3] = {MAXPOINTS, MAXEDGES, MAXFACES};
                    _exit(write(channel[1], got, sizeof got) == sizeof got ? 0 : 3);
                }
                close(channel[1]);
                std::int16_t got[3] = {0, 0, 0};
                const ssize_t read_bytes = read(channel[0], got, sizeof got);
                close(channel[0]);
                int status = 0;
                waitpid(child, &status, 0);
                const simconv::StoreRoom room = simconv::RoomFor(p, e, f);
                const std::string mix =
                    std::to_string(p) + " " + std::to_string(e) + " " + std::to_string(f);
                if (read_bytes == 0) {
                    // The store could not be sized: no room for points or for edges.
                    EXPECT_TRUE(room.points <= 0 || room.edges <= 0) << mix;
                    EXPECT_EQ(WEXITSTATUS(status), 1) << mix;
                } else {
                    ASSERT_EQ(read_bytes, static_cast<ssize_t>(sizeof got)) << mix;
                    EXPECT_EQ(got[0], room.points) << mix;
                    EXPECT_EQ(got[1], room.edges) << mix;
                    EXPECT_EQ(got[2], room.faces) << mix;
                }
                ++mixes;
            }
    EXPECT_EQ(mixes, 7 * 7 * 7 - 1);
}

TEST_F(SimconvTest, RefusesWhatTheStoreCannotHoldAndWritesNothing) {
    const std::string big = Grid(128);  // 16641 points, 33024 edges, 16384 faces
    simconv::Report report;
    std::string error;
    EXPECT_FALSE(Run(big, {}, report, error));
    EXPECT_NE(error.find("16641 points, 33024 edges, 16384 faces: the viewer holds at most 32767"),
              std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(dir_ / "out.sim"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "a temporary file was left";

    const std::string huge = Grid(200);  // 40401 points: past the 16-bit counts
    EXPECT_FALSE(Run(huge, {}, report, error));
    EXPECT_NE(error.find("at most 32767"), std::string::npos) << error;
}

TEST_F(SimconvTest, SimplifiesWhenAsked) {
    const std::string big = Grid(128);
    simconv::Options options;
    options.max_points = 1000;
    simconv::Report report;
    std::string error;
    ASSERT_TRUE(Run(big, options, report, error)) << error;
    EXPECT_TRUE(report.simplified);
    EXPECT_LE(report.points, 1000);
    EXPECT_GT(report.points, 800) << "simplified far more than asked";

    simconv::Options fit;
    fit.simplify_to_fit = true;
    ASSERT_TRUE(Run(big, fit, report, error)) << error;
    EXPECT_TRUE(report.simplified);
    std::string reason;
    EXPECT_TRUE(simconv::ModelFits(report.points, report.edges, report.faces, reason)) << reason;
    EXPECT_GT(report.points, 2000) << "simplified far more than the store needs";
    const ReadModel m = ReadSim(dir_ / "out.sim");
    EXPECT_EQ(static_cast<long>(m.points.size()), report.points);
}

TEST_F(SimconvTest, KeepsAnExistingOutputOnFailure) {
    const fs::path out = dir_ / "out.sim";
    std::ofstream(out) << "precious\n";
    simconv::Report report;
    std::string error;
    EXPECT_FALSE(Run(Fixture("no-such-file.obj"), {}, report, error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(out);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "precious");
}

TEST_F(SimconvTest, CommandLineExitStatuses) {
    const std::string tool = TOOL_PATH;
    const std::string out = (dir_ / "cli.sim").string();
    const std::string quiet = " >/dev/null 2>&1";
    const auto status = [](const std::string& command) {
        return WEXITSTATUS(std::system(command.c_str()));
    };
    EXPECT_EQ(status(tool + " --help" + quiet), 0);
    EXPECT_EQ(status(tool + " --bogus a b" + quiet), 2);
    EXPECT_EQ(status(tool + " --max-points 0 a b" + quiet), 2);
    // A size the viewer cannot fit is refused; so is one whose numbers, rounded, reach the
    // coordinates' limit.
    EXPECT_EQ(status(tool + " --size 0.005 a b" + quiet), 2);
    // Numbers are decimal: "0x10" is no size of sixteen.
    EXPECT_EQ(status(tool + " --size 0x10 " + Fixture("cube.off") + " " + out + quiet), 2);
    EXPECT_EQ(status(tool + " --size 2047.99999999 " + Fixture("cube.off") + " " + out + quiet), 1);
    // A value option given twice is refused, not one of its values kept.
    EXPECT_EQ(status(tool + " --size 5 --size 6 " + Fixture("cube.off") + " " + out + quiet), 2);
    EXPECT_EQ(status(tool + " --colour 5 --color 6 " + Fixture("cube.off") + " " + out + quiet), 2);
    EXPECT_FALSE(fs::exists(out));
    // An output that is the input, under any name, is refused before anything is read.
    const fs::path input = dir_ / "in.off", link = dir_ / "link.off";
    fs::copy_file(Fixture("cube.off"), input);
    fs::create_symlink(input, link);
    EXPECT_EQ(status(tool + " " + input.string() + " " + link.string() + quiet), 2);
    EXPECT_EQ(fs::file_size(input), fs::file_size(Fixture("cube.off")));
    EXPECT_EQ(status(tool + " " + Fixture("cube.off") + quiet), 2);
    // "--" ends the options: a name after it may start with "-".
    const fs::path dashed = dir_ / "-dashed.off";
    fs::copy_file(Fixture("cube.off"), dashed);
    EXPECT_EQ(status("cd " + dir_.string() + " && " + tool + " -- -dashed.off -out.sim" + quiet),
              0);
    EXPECT_TRUE(fs::exists(dir_ / "-out.sim"));
    EXPECT_EQ(status(tool + " " + Grid(128) + " " + out + quiet), 1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(
        status(tool + " " + Fixture("cube.off") + " " + out + " >" + (dir_ / "summary").string()),
        0);
    std::ifstream summary(dir_ / "summary");
    std::string line;
    std::getline(summary, line);
    EXPECT_NE(line.find("8 points, 12 edges, 6 faces"), std::string::npos) << line;
}

}  // namespace

// The importer keeps a coordinate too large for its floats as infinite, and NaN as it is: such a
// vertex is left out with every face and line that uses it, and the model written is one the
// viewer takes.
TEST_F(SimconvTest, LeavesOutPointsThatAreNoFiniteNumbers) {
    for (const char* bad : {"nan", "inf", "-inf", "1e39", "-1e39"}) {
        SCOPED_TRACE(bad);
        const fs::path path = dir_ / "bad.obj";
        std::ofstream(path) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv " << bad
                            << " 0 0\nf 1 2 3\nf 1 2 4\nl 3 4\n";
        simconv::Report report;
        std::string error;
        ASSERT_TRUE(Run(path.string(), {}, report, error)) << error;
        // The importer gives the face's and the line's corners points of their own.
        EXPECT_EQ(report.points_not_finite, 2);
        const ReadModel m = ReadSim(dir_ / "out.sim");
        EXPECT_EQ(m.points.size(), 3u);
        EXPECT_EQ(m.faces.size(), 1u);
        for (const auto& p : m.points)
            for (double c : p) EXPECT_TRUE(std::isfinite(c) && std::fabs(c) < 1024) << c;
        EXPECT_NE(simconv::Summary({}, report).find("2 left out as not finite"), std::string::npos);
    }
}

// What cannot be converted is refused with its cause: a FIFO, which the importer cannot measure
// (it said the file was too small), faces without area or too small beside the whole to stay
// faces, and faces whose corners are all beyond any number (it said there were none); an empty
// file (too small, it said) and a folder (no reader for its format).
TEST_F(SimconvTest, NamesTheCauseOfWhatCannotBeConverted) {
    const fs::path fifo = dir_ / "pipe.obj";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path far = dir_ / "far.obj";
    std::ofstream(far) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 3e38 3e38 0\nf 1 2 3\nf 1 2 4\n";
    const fs::path beyond = dir_ / "beyond.obj";
    std::ofstream(beyond) << "v 1e39 0 0\nv 0 1 0\nv nan 0 1\nf 1 2 3\nl 1 3\n";
    const fs::path flat = dir_ / "flat.obj";
    std::ofstream(flat) << "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n";
    const fs::path empty = dir_ / "empty.obj";
    std::ofstream{empty};
    const fs::path folder = dir_ / "folder.obj";
    fs::create_directory(folder);
    const struct {
        fs::path input;
        const char* reason;
    } cases[] = {
        {fifo, "pipe.obj: not a regular file (a FIFO or a device)"},
        {far,
         "far.obj: no faces or lines to convert: its 2 faces and lines all have no area or "
         "length beside its extent of 3e+38 units"},
        {flat,
         "flat.obj: no faces or lines to convert: its 1 faces and lines all have no area or "
         "length beside its extent of 2 units"},
        {empty, "empty.obj: not a mesh: the file is empty"},
        {folder, "folder.obj: a folder, not a mesh file"},
        {beyond,
         "beyond.obj: no faces or lines to convert: every face and line has a corner that is not "
         "a finite number"},
    };
    for (const auto& c : cases) {
        simconv::Report report;
        std::string error;
        EXPECT_FALSE(Run(c.input.string(), {}, report, error)) << c.input;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A gigabyte of zero bytes is no mesh; it is refused from its start, before the importer reads
// it all (which took seconds and a gigabyte of memory).
TEST_F(SimconvTest, RefusesAFileOfZeroBytesFromItsStart) {
    for (const char* name : {"zeros.obj", "zeros.stl", "zeros", "short.obj"}) {
        const fs::path path = dir_ / name;
        std::ofstream{path};
        fs::resize_file(path, name[0] == 's' ? 100 : std::uintmax_t{1} << 30);  // sparse
        simconv::Report report;
        std::string error;
        EXPECT_FALSE(Run(path.string(), {}, report, error)) << name;
        EXPECT_NE(error.find("not a mesh"), std::string::npos) << name << ": " << error;
        fs::remove(path);
    }
}

// A header that promises more vertices or faces than the file holds is refused before the
// importer reserves room for them (a fuzzed OFF header of 33 digits ran it out of memory).
TEST_F(SimconvTest, RefusesHeaderCountsTheFileCannotHold) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"huge.off", "OFF\n877777777777777777777777777777777 4 0\n0 0 0\n", "not a count"},
        {"many.off", "OFF\n# a comment first\n5000000 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
         "claims 5000000 vertices"},
        {"faces.off", "OFF\n3 90000000 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", "claims 90000000 faces"},
        {"noword.off", "33333333333333333333333333333333333333333332 6 7\n4 0 5 4\n",
         "not a count"},
        {"sameline.off", "OFF 7000000 1 0\n0 0 0\n", "claims 7000000 vertices"},
        {"runon.off", "OFF88888888888888888888888888888888\n8 7 0\n0 0 0\n", "not a count"},
        {"many.ply",
         "ply\nformat ascii 1.0\nelement vertex 40000000\nproperty float x\nend_header\n0\n",
         "claims 40000000 vertex elements"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir_ / c.name;
        std::ofstream(path) << c.text;
        simconv::Report report;
        std::string error;
        EXPECT_FALSE(Run(path.string(), {}, report, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(fs::exists(dir_ / "out.sim")) << c.name;
    }
    // A truthful header still converts.
    const fs::path ok = dir_ / "ok.off";
    std::ofstream(ok) << "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    simconv::Report report;
    std::string error;
    EXPECT_TRUE(Run(ok.string(), {}, report, error)) << error;
}
