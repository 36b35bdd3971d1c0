/*
 * Each test gets its own host directory that stands for the drives, a path mapper over it and a
 * league whose folder already exists there. SetUp must finish before the path helpers are called,
 * since they read files and league. Loaders and savers then work on real files, and TearDown
 * deletes the whole tree.
 */
#pragma once
// A temporary drive C: holding one league folder and the program folder, with a
// few teams in use, for the tests of the league's small files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"

namespace kvx {

class SeasonFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep parallel runs apart; without them one run's
    // remove_all could delete another's files.
    root = std::filesystem::temp_directory_path() /
           ("kvx-season-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    files = std::make_unique<HostPaths>(root);
    league = NewLeagueData();
    league->LeagueFolder = "C:\\velmora-data\\Hockey\\Seasons\\Test\\";
    std::filesystem::create_directories(files->ToHost(league->LeagueFolder));
    for (int t = 1; t <= 6; ++t) {
      league->Teams(t).InUse = 1;
      league->Teams(t).SeasonYear = 2015;
    }
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path LeaguePath(const std::string& name) const { return LeagueFile(*files, *league, name); }
  std::filesystem::path ProgramPath(const std::string& name) const {
    return files->ToHost(HostPaths::Join(kGameFolder, name));
  }
  static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // SetUp itself creates just the root and the league folder, so a file for another folder may
    // need its parents made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::int64_t SizeOf(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file gives -1, which cannot be mistaken for the 0 of an empty file.
    return ec ? -1 : static_cast<std::int64_t>(size);
  }

  static constexpr const char* kGameFolder = "C:\\Program Files\\Korvex Hockey\\";
  std::filesystem::path root;
  std::unique_ptr<HostPaths> files;
  std::unique_ptr<LeagueData> league;
};

}  // namespace kvx
