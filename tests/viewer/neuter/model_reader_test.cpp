// The model file's numbers as the reader converts them: the short forms it reads in one pass
// must give exactly what the run-time library's conversions give, for every sign, length and
// place of the point, and everything else must still reach those conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/model_fixture.h"
#include "tests/support/pipe_writer.h"
#include "viewer/neuter/neuter.h"

namespace {

ModelReader ReaderOf(const std::string& text) {
    ModelReader reader;
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    StartModelReader(reader, file, "numbers.sim");
    std::fclose(file);
    return reader;
}

}  // namespace

TEST(ModelReader, CoordinatesAreTheLibrarysNearestFloats) {
    std::mt19937 rng(9);
    std::vector<std::string> numbers = {
        "0",        "-0",  "5.",  ".5",  "-.25", "1023.999",  "-1023.99",   "0.0000001",
        "999.9999", "0.1", "3.1", "1e2", "+4.5", "1023.9999", "0.00000001", "7.000000"};
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 8);
        std::string d;
        for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + rng() % 10);
        const auto point = static_cast<std::size_t>(rng() % (d.size() + 1));
        std::string text = d.substr(0, point) + "." + d.substr(point);
        if (rng() % 4 == 0) text = d;
        if (rng() % 2) text = "-" + text;
        if (std::fabs(std::strtof(text.c_str(), nullptr)) < 1024.0f) numbers.push_back(text);
    }
    std::string file;
    for (const auto& n : numbers) file += n + "\n";
    ModelReader reader = ReaderOf(file);
    for (const auto& n : numbers) {
        const float read = ReadModelCoordinate(reader, "x of point %d", 0);
        const float library = std::strtof(n.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&read, &library, sizeof read), 0) << n;  // bit for bit, signs too
    }
}

TEST(ModelReader, WholeNumbersAsTheLibraryReadsThem) {
    const std::vector<std::string> numbers = {"0",     "-0",         "7",         "-32768",
                                              "32767", "000000012",  "123456789", "+15",
                                              "-1",    "1000000000", "-999999999"};
    std::string file;
    for (const auto& n : numbers) file += n + " ";
    ModelReader reader = ReaderOf(file);
    for (const auto& n : numbers)
        EXPECT_EQ(ReadModelInt(reader, "count %d", 0, -2000000000, 2000000000),
                  std::strtoll(n.c_str(), nullptr, 10))
            << n;
}

TEST(ModelReader, ANumberAtTheEndOfWhatWasRead) {
    // Read whole, the file's last token ends with it; cut short, it may go on past what was read.
    ModelReader whole = ReaderOf("12\n-3.5");
    EXPECT_EQ(ReadModelInt(whole, "count %d", 0, 0, 100), 12);
    EXPECT_EQ(ReadModelCoordinate(whole, "x of point %d", 0), -3.5f);
    EXPECT_EQ(ModelTokenLine(whole), 2);
    for (const char* text : {"7 12", "7 -3.5"}) {
        ModelReader cut = ReaderOf(text);
        cut.Cut = true;
        EXPECT_EXIT(
            {
                MessagesToStderr();
                ReadModelInt(cut, "count %d", 0, 0, 100);
                ReadModelCoordinate(cut, "x of point %d", 1);
                std::exit(0);
            },
            testing::ExitedWithCode(1), "line 1: the file goes on past 64 MiB before")
            << text;
    }
}

TEST(ModelReader, AFileReadsAlikeFromDiskAndThroughAPipe) {
    // Files that end just before, on and just after a page's end: from disk and through a pipe,
    // the number the file ends on ends with it.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const std::size_t size : {page - 1, page, page + 1, 2 * page - 1}) {
        std::string text;
        std::vector<int> numbers;
        while (text.size() + 16 < size) {
            numbers.push_back(static_cast<int>(numbers.size()) * 37 - 900);
            text += std::to_string(numbers.back()) + (numbers.size() % 7 ? " " : "\r\n");
        }
        text += std::string(size - text.size() - 3, '\t') + "-55";
        numbers.push_back(-55);
        const std::string name = WriteModelFile(text, "_" + std::to_string(size) + ".sim");
        std::FILE* file = OpenModelFile(name.c_str());
        ASSERT_NE(file, nullptr);
        ModelReader from_disk;
        StartModelReader(from_disk, file, name.c_str());
        std::fclose(file);
        support::PipeWriter pipe(text, 1000);
        std::FILE* piped = fdopen(dup(pipe.read_fd()), "r");
        ASSERT_NE(piped, nullptr);
        ModelReader copied;
        StartModelReader(copied, piped, "pipe");
        std::fclose(piped);
        for (ModelReader* reader : {&from_disk, &copied}) {
            ASSERT_EQ(reader->Size, size);
            EXPECT_EQ(reader->Text[size], '\0');
            for (const int n : numbers)
                ASSERT_EQ(ReadModelInt(*reader, "n %d", 0, -1000, 1000000), n);
            EXPECT_EQ(reader->Next, size);
            EndModelReader(*reader);
        }
        std::filesystem::remove(name);
    }
}
