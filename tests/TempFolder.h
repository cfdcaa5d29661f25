#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A folder of a test's own under the system's temporary folder, made with a name no other process
// can be given (tests run side by side in processes of their own), and removed with all it holds
// when the test is done with it unless it is kept.

namespace testing_support {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder " + pattern);
        }
        mPath = pattern;
    }
    ~TempFolder() {
        if (!mKept) {
            std::error_code ec;
            std::filesystem::remove_all(mPath, ec);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    // Left in place, for a failing test's files to be looked at.
    void keep() { mKept = true; }

  private:
    std::filesystem::path mPath;
    bool mKept = false;
};

}  // namespace testing_support
