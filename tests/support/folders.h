// TempDir, WorkingDir, InTempDir: the folders of the tests that touch files,
// given back and removed however the test ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace gasz::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test leaves its scope, passed or failed.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "gasz_test_") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& leaf) const { return (path_ / leaf).string(); }

 private:
  std::filesystem::path path_;
};

// The working folder changed for the life of the object and given back after,
// also when a failed assertion leaves the test early.
class WorkingDir {
 public:
  explicit WorkingDir(const std::filesystem::path& p) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(p);
  }
  ~WorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
  }
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;

 private:
  std::filesystem::path old_;
};

// A test in a temporary folder of its own: path(leaf) names a file in it.
class InTempDir : public ::testing::Test {
 protected:
  std::string path(const std::string& leaf) const { return tmp / leaf; }
  TempDir tmp{"gasz_files_"};
  const std::filesystem::path dir = tmp.path();
};

}  // namespace gasz::testing
