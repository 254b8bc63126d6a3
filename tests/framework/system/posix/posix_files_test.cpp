#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "system/posix/posix_os.h"
#include "temp_dir.h"

namespace {

std::string ReadAll(TFileReader& reader) {
    std::string text;
    char buffer[3];
    for (long long n; (n = reader.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    return text;
}

TEST(OpenForReading, ReadsARegularFileWhole) {
    TTempDir dir;
    dir.Write("DOKU/TEXT.DOC", "line 1\r\nline 2\n");
    TPosixOs os;
    auto reader = os.OpenForReading(dir / "DOKU\\TEXT.DOC");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ReadAll(*reader), "line 1\r\nline 2\n");
    EXPECT_EQ(reader->Read(nullptr, 0), 0);
}

TEST(OpenForReading, RefusesEverythingButRegularFilesWithoutWaiting) {
    TTempDir dir;
    // A FIFO without a writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    TPosixOs os;
    for (const std::string& path : {dir / "fifo", dir.Path(), std::string("/dev/zero"), std::string("/dev/null"),
                                    dir / "missing"})
        EXPECT_EQ(os.OpenForReading(path), nullptr) << path;
}

}  // namespace
