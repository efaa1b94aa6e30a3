// A folder of a test's own under the system's temporary folder, for the files a user's games
// come from; removed with everything in it when the test is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        // Test cases run in processes side by side: a random name keeps their folders apart.
        std::random_device device;
        const uint64_t unique = (uint64_t{device()} << 32) ^ device();
        path_ = std::filesystem::temp_directory_path() /
                ("vantrel-source-test-" + std::to_string(unique));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes the bytes into a file of the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / std::filesystem::u8path(name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.u8string();
    }
    std::string path(const std::string& name = "") const {
        return name.empty() ? path_.u8string() : (path_ / std::filesystem::u8path(name)).u8string();
    }

  private:
    std::filesystem::path path_;
};
