// Model files for the store and loader tests: written to a temporary folder and loaded the way
// start-up loads them (counts, shares, store, load).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

// A file under the test's own name and process in the temporary folder, so that builds testing
// at the same time (the plain and the sanitizer build) never share one.
inline std::string WriteModelFile(const std::string& text, const std::string& suffix = ".sim") {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("stereon_") + std::to_string(getpid()) + "_" +
                       info->test_suite_name() + "_" + info->name();
    for (char& c : leaf)
        if (c == '/') c = '_';
    const std::string name = testing::TempDir() + leaf + suffix;
    std::ofstream(name, std::ios::binary) << text;
    return name;
}

// Start-up's steps from the ratio reading to the load.
inline void StartAndLoad(const char* FileName) {
    obj = &TheObject;
    std::int32_t OptimalRatio[3] = {0, 0, 0};
    GetOptimalRatio(OptimalRatio, FileName);
    CheckModelCounts(FileName);
    ShareOutRatio(OptimalRatio);
    InitNList(OptimalRatio);
    SilentLoad(FileName);
}

// The store sized by the three weights (as start-up sizes it for a model), and a point inserted
// into it by its raw coordinates.
inline void StoreWithWeights(std::int32_t p, std::int32_t e, std::int32_t f) {
    const std::int32_t weights[3] = {p, e, f};
    InitNList(weights);
}
inline std::int16_t Insert(QFloat x, QFloat y = 0, QFloat z = 0) {
    const QPoint point = {x, y, z};
    return InsertPoint(point);
}

// cab writes to standard output; death tests read standard error.
inline void MessagesToStderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

inline const char* const kTriangle =
    "3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 2 4\n";
