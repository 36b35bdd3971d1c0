/*
 * Gives each test its own folder on disk that stands in for the Windows drives, with fresh setup
 * and league objects. SetUp builds the folder and TearDown deletes it; in between, tests turn
 * Windows paths into host paths through Host or ProgramPath and put files there with the two write
 * helpers.
 */
#pragma once
// A temporary user data folder: drive C: holds the program folder and the data
// root, as a first start of the program finds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "league/LeagueState.h"
#include "league/SetupState.h"
#include "platform/files/HostPaths.h"
#include "platform/text/TextFile.h"

namespace kvx {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep tests running at the same time out of each other's
    // folders.
    root = std::filesystem::temp_directory_path() /
           ("kvx-program-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // Clears what a crashed run with the same process id may have left.
    std::filesystem::remove_all(root);
    files = std::make_unique<HostPaths>(root);
    setup = std::make_unique<SetupState>();
    league = NewLeagueData();
    // Comes after files and setup are created, because Host uses the one and GameFolder the other.
    std::filesystem::create_directories(Host(setup->GameFolder));
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path Host(const std::string& windowsPath) const { return files->ToHost(windowsPath); }
  std::filesystem::path ProgramPath(const std::string& name) const {
    return Host(HostPaths::Join(setup->GameFolder, name));
  }
  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the text byte for byte, with no line-end translation.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static constexpr const char* kSeasons = "C:\\velmora-data\\Hockey\\Seasons\\";
  std::filesystem::path root;
  std::unique_ptr<HostPaths> files;
  std::unique_ptr<SetupState> setup;
  std::unique_ptr<LeagueData> league;
};

}  // namespace kvx
