// A folder of its own for one test, under the system's temporary folder, and
// removed with everything in it at the end. Portable: the same on POSIX and
// under Windows. Its path is canonical, so that it compares equal with the
// paths that the OS services resolve.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

class TTempFolder {
public:
    explicit TTempFolder(const std::string& prefix = "tavrin-test-") {
        std::mt19937 random(std::random_device{}());
        std::error_code error;
        // A name nobody holds yet: create_directory tells whether it made it.
        do {
            std::string name = prefix;
            for (int i = 0; i < 10; ++i) name += char('a' + random() % 26);
            path_ = std::filesystem::temp_directory_path() / name;
        } while (!std::filesystem::create_directory(path_, error) && !error);
        std::filesystem::path canonical = std::filesystem::canonical(path_, error);
        if (!error) path_ = canonical;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The path of a name in the folder, as the OS services take it.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    // Writes bytes to a file in the folder, making the folders on its way,
    // and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;
};
