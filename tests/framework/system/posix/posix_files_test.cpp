#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/kit/temp_folder.h"
#include "system/posix/posix_os.h"

namespace {

std::string ReadAll(TFileReader& reader) {
    std::string text;
    char buffer[3];
    for (long long n; (n = reader.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    return text;
}

TEST(OpenForReading, ReadsARegularFileWhole) {
    TTempFolder dir;
    dir.Write("DOKU/TEXT.DOC", "line 1\r\nline 2\n");
    TPosixOs os;
    auto reader = os.OpenForReading(dir.File("DOKU\\TEXT.DOC"));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ReadAll(*reader), "line 1\r\nline 2\n");
    EXPECT_EQ(reader->Read(nullptr, 0), 0);
}

TEST(OpenForReading, RefusesEverythingButRegularFilesWithoutWaiting) {
    TTempFolder dir;
    // A FIFO without a writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    TPosixOs os;
    for (const std::string& path : {dir.File("fifo"), dir.Path().string(), std::string("/dev/zero"),
                                    std::string("/dev/null"), dir.File("missing")})
        EXPECT_EQ(os.OpenForReading(path), nullptr) << path;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A mapping shows the file's bytes up to the size asked (no more than the file
// has), and what is written to it never reaches the file.
TEST(MapFile, ShowsTheBytesAndKeepsChangesToItself) {
    TTempFolder dir;
    const std::string path = dir.Write("doc.txt", "first line\nsecond\n");
    TPosixOs os;
    auto reader = os.OpenForReading(path);
    ASSERT_NE(reader, nullptr);
    auto image = reader->Map(1000);
    ASSERT_NE(image, nullptr);
    reader.reset();  // the mapping outlives the descriptor
    ASSERT_EQ(image->Size(), 18u);
    EXPECT_EQ(std::string(image->Data(), image->Size()), "first line\nsecond\n");
    image->Data()[0] = 'F';
    EXPECT_EQ(FileText(path), "first line\nsecond\n");

    auto part = os.OpenForReading(path)->Map(5);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::string(part->Data(), part->Size()), "first");

    EXPECT_EQ(os.OpenForReading(dir.Write("empty.txt", ""))->Map(10), nullptr);
}

// Another program cuts the file short while it is mapped: the pages past the
// cut read as zero bytes instead of ending the program with SIGBUS, and the
// pages before it keep their text.
TEST(MapFile, FileCutUnderTheMappingReadsAsZeros) {
    TTempFolder dir;
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::string text(4 * page, 'x');
    const std::string path = dir.Write("log.txt", text);
    TPosixOs os;
    auto image = os.OpenForReading(path)->Map(text.size());
    ASSERT_NE(image, nullptr);
    const volatile char* bytes = image->Data();
    ASSERT_EQ(bytes[3 * page], 'x');
    std::filesystem::resize_file(path, page + 10);
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(bytes[page + 5], 'x');
    EXPECT_EQ(bytes[3 * page + 1], '\0');
    EXPECT_EQ(bytes[2 * page], '\0');
    EXPECT_EQ(bytes[4 * page - 1], '\0');
    // Cut further: the page that was still there goes the same way.
    std::filesystem::resize_file(path, 0);
    EXPECT_EQ(bytes[page + 5], '\0');
    image.reset();
    // A new mapping of the same, now longer file is whole again.
    std::ofstream(path, std::ios::binary) << text;
    auto again = os.OpenForReading(path)->Map(text.size());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Data()[4 * page - 1], 'x');
}

// A SIGBUS that has nothing to do with a mapped document goes to the handler
// that was there before the guard (the terminal's rescue, in the program).
void EarlierBusHandler(int) { _exit(7); }

TEST(MapFileDeathTest, OtherBusErrorsGoToTheEarlierHandler) {
    TTempFolder dir;
    const std::string path = dir.Write("doc.txt", "text\n");
    EXPECT_EXIT(
        {
            struct sigaction earlier {};
            earlier.sa_handler = EarlierBusHandler;
            sigemptyset(&earlier.sa_mask);
            ::sigaction(SIGBUS, &earlier, nullptr);
            TPosixOs os;
            auto image = os.OpenForReading(path)->Map(5);
            if (!image) _exit(3);
            ::raise(SIGBUS);
            _exit(4);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
