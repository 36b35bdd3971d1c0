#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <new>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"
#include "platform/records/RecordLayout.h"
#include "platform/text/TextFile.h"

namespace kvx {
namespace {
namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kvx-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

using RecordFileTest = TempFolder;
using HostPathsTest = TempFolder;

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsAsZeroBytes) {
  const fs::path path = root / "league" / "RKTEAMS";
  RecordFile f(path, 10);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(f.FileLength(), 0);
  EXPECT_EQ(f.ReadRecord(3), std::vector<std::uint8_t>(10, 0));
}

TEST_F(RecordFileTest, OpeningOnlyAnExistingFileCreatesNothing) {
  const fs::path missing = root / "league" / "RKgameplan";
  EXPECT_FALSE(RecordFile::OpenExisting(missing, 10).has_value());
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  RecordFile(root / "RKTEAMS", 4).WriteRecord(2, std::vector<std::uint8_t>{1, 2, 3, 4});
  std::optional<RecordFile> existing = RecordFile::OpenExisting(root / "RKTEAMS", 4);
  ASSERT_TRUE(existing.has_value());
  EXPECT_EQ(existing->ReadRecord(2), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // The same under the path's text.
  EXPECT_FALSE(RecordFile::OpenExisting(missing.native(), 10).has_value());
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  std::optional<RecordFile> byText = RecordFile::OpenExisting((root / "RKTEAMS").native(), 4);
  ASSERT_TRUE(byText.has_value());
  EXPECT_EQ(byText->ReadRecord(2), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(RecordFileTest, WritingPastTheEndExtendsAndRecordsSitAtTheirOffsets) {
  RecordFile f(root / "f", 4);
  f.WriteRecord(3, std::vector<std::uint8_t>{1, 2, 3, 4});
  EXPECT_EQ(f.FileLength(), 12);
  EXPECT_EQ(f.ReadRecord(1), std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(f.ReadRecord(3), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // A partial last record reads with zeros after the end.
  f.Truncate(10);
  EXPECT_EQ(f.ReadRecord(3), (std::vector<std::uint8_t>{1, 2, 0, 0}));
  // Into a used buffer longer than a record: past the file and past the record read as zero.
  std::vector<std::uint8_t> buffer(6, 0xAA);
  f.ReadRecord(3, buffer);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 0}));
}

// A team load reads its roster in runs; each record of a run must read exactly
// as it does alone, zeros past the end of the file included.
TEST_F(RecordFileTest, ARunOfRecordsReadsAsItsRecordsOneByOne) {
  RecordFile f(root / "run", 4);
  for (int n = 1; n <= 5; ++n) {
    const auto b = static_cast<std::uint8_t>(10 * n);
    f.WriteRecord(n, std::vector<std::uint8_t>{b, static_cast<std::uint8_t>(b + 1), static_cast<std::uint8_t>(b + 2),
                                               static_cast<std::uint8_t>(b + 3)});
  }
  f.Truncate(18);  // record 5 is cut after two bytes
  struct Case {
    int first, count;
  } cases[] = {{1, 1}, {2, 3}, {4, 3}, {5, 1}, {7, 2}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> expected;
    for (int n = c.first; n < c.first + c.count; ++n) {
      const auto one = f.ReadRecord(n);
      expected.insert(expected.end(), one.begin(), one.end());
    }
    std::vector<std::uint8_t> run(static_cast<std::size_t>(4 * c.count), 0xAA);
    f.ReadRecords(c.first, run);
    EXPECT_EQ(run, expected) << c.first << " x " << c.count;
  }
  std::vector<std::uint8_t> ragged(6);
  EXPECT_THROW(f.ReadRecords(1, ragged), std::invalid_argument);
  std::vector<std::uint8_t> one(4);
  EXPECT_THROW(f.ReadRecords(0, one), std::out_of_range);
}

// Fields whose memory is padded apart, so the record is read in several pieces.
struct Spread {
  std::uint8_t a = 0;
  std::int32_t b = 0;
  FixedString<5> c;
  std::int16_t d = 0;
  static const RecordLayout<Spread>& Layout() {
    static const RecordLayout<Spread> layout{
        12, {{0, 1, "a", &Spread::a}, {1, 4, "b", &Spread::b}, {5, 5, "c", &Spread::c}, {10, 2, "d", &Spread::d}}};
    return layout;
  }
};
// Fields listed out of file order: read through an image.
struct Backwards {
  std::uint8_t x = 0;
  std::int16_t y = 0;
  static const RecordLayout<Backwards>& Layout() {
    static const RecordLayout<Backwards> layout{3, {{2, 1, "x", &Backwards::x}, {0, 2, "y", &Backwards::y}}};
    return layout;
  }
};

// The field-by-field walk over record n's image, cut or zero-padded to the layout.
template <class R>
R ReadByWalk(const RecordFile& f, int n) {
  std::vector<std::uint8_t> image = f.ReadRecord(n);
  image.resize(static_cast<std::size_t>(R::Layout().Length()), 0);
  R record;
  R::Layout().ReadEachField(image, record);
  return record;
}

// Get reads a record straight into its fields when it can; whatever the file's
// record length and wherever the file ends, the fields are those of the image.
TEST_F(RecordFileTest, GetLeavesTheFieldsOfTheRecordsImage) {
  for (const int length : {12, 16, 9, 3}) {
    RecordFile f(root / ("spread" + std::to_string(length)), length);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(3 * length));
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(0x41 + k);
    f.WriteRecord(1, std::span<const std::uint8_t>(bytes));
    for (int n = 2; n <= 3; ++n) {
      f.WriteRecord(n, std::span<const std::uint8_t>(bytes).subspan(static_cast<std::size_t>((n - 1) * length)));
    }
    f.Truncate(2 * length + length / 2);  // record 3 is cut halfway; record 4 lies past the end
    for (int n = 1; n <= 4; ++n) {
      Spread got;
      got.a = 0xEE;
      got.b = -1;
      got.c = "zzzzz";
      got.d = -1;
      f.Get(n, got);
      EXPECT_EQ(Spread::Layout().Encode(got), Spread::Layout().Encode(ReadByWalk<Spread>(f, n)))
          << "length " << length << " record " << n;
      Backwards back;
      back.x = 0xEE;
      back.y = -1;
      f.Get(n, back);
      EXPECT_EQ(Backwards::Layout().Encode(back), Backwards::Layout().Encode(ReadByWalk<Backwards>(f, n)))
          << "length " << length << " record " << n;
    }
    Spread none;
    EXPECT_THROW(f.Get(0, none), std::out_of_range);
  }
}

// A read whose place in memory lies a few bytes ahead of its bytes' place in the
// file, within a page, is passed through a room of its own: it must leave what a
// read at any other place leaves, in every piece of a record read in place and
// past the end of the file too.
TEST_F(RecordFileTest, ReadsLeaveTheSameBytesWhereverTheyLand) {
  constexpr std::size_t kPage = 4096;
  RecordFile f(root / "places", 12);
  std::vector<std::uint8_t> bytes(12 * 400 + 7);  // the last record is cut after 7 bytes
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k * 7 + k / 251 + 1);
  for (int n = 1; n <= 401; ++n) {
    const std::size_t from = static_cast<std::size_t>(n - 1) * 12;
    f.WriteRecord(n, std::span<const std::uint8_t>(bytes).subspan(from, std::min<std::size_t>(12, bytes.size() - from)));
  }
  std::vector<std::uint8_t> memory(4 * kPage + 12 * 401);
  const auto pageStart = [&] {
    const auto address = reinterpret_cast<std::uintptr_t>(memory.data());
    return memory.data() + (kPage - address % kPage) % kPage;
  };
  struct Case {
    int first;
    int count;
  } runs[] = {{1, 400}, {1, 1}, {35, 300}, {342, 60}, {400, 2}, {401, 1}};
  // Ahead of the file's bytes by 0, by a few bytes (the slow copies), and by more.
  for (const std::size_t ahead : {0, 1, 8, 16, 24, 31, 32, 63, 64, 100, 2048, 4095}) {
    for (const Case& run : runs) {
      const std::size_t from = static_cast<std::size_t>(run.first - 1) * 12;
      const std::size_t length = static_cast<std::size_t>(run.count) * 12;
      std::vector<std::uint8_t> expected(length, 0);
      std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from + length, bytes.size())), expected.begin());
      std::uint8_t* place = pageStart() + (from + ahead) % kPage;
      std::fill(memory.begin(), memory.end(), 0xAA);
      f.ReadRecords(run.first, std::span<std::uint8_t>(place, length));
      EXPECT_EQ(std::vector<std::uint8_t>(place, place + length), expected)
          << "ahead " << ahead << ", records " << run.first << " x " << run.count;
      EXPECT_EQ(place[length], 0xAA) << "ahead " << ahead << ": nothing past the read is written";
    }
    // A record read in place, piece by piece, into a record lying at about that
    // distance (as its alignment allows; its later pieces lie further ahead).
    for (const int n : {1, 2, 170, 401, 402}) {
      const std::size_t from = static_cast<std::size_t>(n - 1) * 12;
      const std::size_t at = (from + ahead - ahead % alignof(Spread)) % kPage;
      auto* got = ::new (pageStart() + kPage + at) Spread;
      got->a = 0xEE;
      got->b = -1;
      got->d = -1;
      f.Get(n, *got);
      EXPECT_EQ(Spread::Layout().Encode(*got), Spread::Layout().Encode(ReadByWalk<Spread>(f, n)))
          << "ahead " << ahead << ", record " << n;
      std::destroy_at(got);
    }
  }
}

TEST_F(RecordFileTest, CountFollowsTheFilesRoundingConstant) {
  struct Case {
    int length;
    double c;
    int expected;
  };
  // 200-byte records: 0.5 counts a half record, 0.75 a quarter, 0.9 a tenth.
  const Case cases[] = {{0, 0.5, 0}, {99, 0.5, 0}, {100, 0.5, 1}, {49, 0.75, 0}, {50, 0.75, 1},
                        {400, 0.5, 2}, {19, 0.9, 0}, {20, 0.9, 1}};
  for (const auto& c : cases) {
    RecordFile f(root / ("c" + std::to_string(c.length)), 200);
    f.Truncate(c.length);
    EXPECT_EQ(f.Count(c.c), c.expected) << c.length << " " << c.c;
  }
}

TEST_F(RecordFileTest, ReplacingAFileLeavesEitherTheOldOrTheNewContents) {
  const fs::path path = root / "Sked.skd";
  WriteTextFile(path, "old");
  WriteTextFile(path, "new contents");
  EXPECT_EQ(ReadTextFile(path), "new contents");
  EXPECT_FALSE(fs::exists(root / "Sked.skd.kvx-new"));
}

// A kept file stands for what its path names at each call: whatever happened to
// the file between two calls, the second call reads what opening afresh reads.
TEST_F(RecordFileTest, KeptFilesAreTakenAgainOnlyWhileThePathNamesThem) {
  using Bytes = std::vector<std::uint8_t>;
  const auto write = [](const fs::path& path, const Bytes& bytes) {
    fs::remove(path);
    RecordFile(path, 2).WriteRecord(1, bytes);
  };
  struct Case {
    const char* what;
    void (*change)(const fs::path& path, const fs::path& beside);
    std::optional<Bytes> expected;  // nullopt: no file is found
    bool sameHandle;
  };
  const Case cases[] = {
      {"unchanged", [](const fs::path&, const fs::path&) {}, Bytes{1, 1}, true},
      {"written in place through another handle",
       [](const fs::path& path, const fs::path&) { RecordFile(path, 2).WriteRecord(1, Bytes{2, 2}); }, Bytes{2, 2},
       true},
      {"replaced by a file renamed over it",
       [](const fs::path& path, const fs::path&) { ReplaceFileContents(path, Bytes{3, 3}); }, Bytes{3, 3}, false},
      {"removed", [](const fs::path& path, const fs::path&) { fs::remove(path); }, std::nullopt, false},
      {"removed and made anew",
       [](const fs::path& path, const fs::path&) {
         fs::remove(path);
         RecordFile(path, 2).WriteRecord(1, Bytes{4, 4});
       },
       Bytes{4, 4}, false},
      {"moved away and another moved in",
       [](const fs::path& path, const fs::path& beside) {
         fs::rename(path, beside.string() + ".old");
         fs::rename(beside, path);
       },
       Bytes{5, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = root / "RKPLAYER";
    const fs::path beside = root / "other";
    write(path, Bytes{1, 1});
    write(beside, Bytes{5, 5});
    KeptRecordFiles kept;
    RecordFile* first = kept.Existing(path.native(), 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ReadRecord(1), (Bytes{1, 1}));
    c.change(path, beside);
    RecordFile* second = kept.Existing(path.native(), 2);
    if (!c.expected) {
      EXPECT_EQ(second, nullptr);
      EXPECT_FALSE(fs::exists(path)) << "nothing is created";
      continue;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ReadRecord(1), *c.expected);
    if (c.sameHandle) {
      EXPECT_EQ(second, first) << "an unchanged file is not opened again";
    }
  }
}

// Files taken through one look at their folder stand for what their paths name
// at each look, as files checked one by one do: the look lets a kept file be
// taken without a look at its path only while nothing in its folder changed, and
// never for a file reached through a symbolic link.
TEST_F(RecordFileTest, KeptFilesTakenThroughTheirFolderAreTakenAgainOnlyWhileThePathNamesThem) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* what;
    void (*make)(const fs::path& folder, const fs::path& elsewhere);
    void (*change)(const fs::path& folder, const fs::path& elsewhere);
    std::optional<Bytes> expected;  // nullopt: no file is found
    bool sameHandle;
  };
  const auto plain = [](const fs::path& folder, const fs::path&) {
    fs::remove(folder / "RKPLAYER");
    RecordFile(folder / "RKPLAYER", 2).WriteRecord(1, Bytes{1, 1});
  };
  const Case cases[] = {
      {"unchanged", plain, [](const fs::path&, const fs::path&) {}, Bytes{1, 1}, true},
      {"written in place through another handle", plain,
       [](const fs::path& folder, const fs::path&) { RecordFile(folder / "RKPLAYER", 2).WriteRecord(1, Bytes{2, 2}); },
       Bytes{2, 2}, true},
      {"replaced by a file renamed over it", plain,
       [](const fs::path& folder, const fs::path&) { ReplaceFileContents(folder / "RKPLAYER", Bytes{3, 3}); },
       Bytes{3, 3}, false},
      {"removed", plain, [](const fs::path& folder, const fs::path&) { fs::remove(folder / "RKPLAYER"); },
       std::nullopt, false},
      {"removed and made anew", plain,
       [](const fs::path& folder, const fs::path&) {
         fs::remove(folder / "RKPLAYER");
         RecordFile(folder / "RKPLAYER", 2).WriteRecord(1, Bytes{4, 4});
       },
       Bytes{4, 4}, false},
      {"the folder moved away and another moved in", plain,
       [](const fs::path& folder, const fs::path& elsewhere) {
         RecordFile(elsewhere / "RKPLAYER", 2).WriteRecord(1, Bytes{5, 5});
         fs::rename(folder, folder.string() + ".old");
         fs::rename(elsewhere, folder);
       },
       Bytes{5, 5}, false},
      {"a symbolic link whose target is replaced in another folder",
       [](const fs::path& folder, const fs::path& elsewhere) {
         RecordFile(elsewhere / "target", 2).WriteRecord(1, Bytes{1, 1});
         fs::create_symlink(elsewhere / "target", folder / "RKPLAYER");
       },
       [](const fs::path&, const fs::path& elsewhere) { ReplaceFileContents(elsewhere / "target", Bytes{6, 6}); },
       Bytes{6, 6}, false},
  };
  std::vector<fs::path> folders;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const fs::path folder = root / ("case" + std::to_string(k));
    fs::create_directories(folder);
    fs::create_directories(root / ("elsewhere" + std::to_string(k)));
    cases[k].make(folder, root / ("elsewhere" + std::to_string(k)));
    folders.push_back(folder);
  }
  // A folder changed moments ago has its files checked one by one: the folders'
  // change times are let settle before each round of looks, so that the looks
  // may stand for the files and only the change times tell a change.
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); };
  settle();
  std::vector<KeptRecordFiles> kept(std::size(cases));
  std::vector<RecordFile*> first(std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    kept[k].LookAtFolder(folders[k].native());
    first[k] = kept[k].ExistingInFolder("RKPLAYER", 2);
    ASSERT_NE(first[k], nullptr);
    EXPECT_EQ(first[k]->ReadRecord(1), (Bytes{1, 1}));
    kept[k].LookAtFolder(folders[k].native());
    EXPECT_EQ(kept[k].ExistingInFolder("RKPLAYER", 2), first[k]) << "taken again before the change";
    cases[k].change(folders[k], root / ("elsewhere" + std::to_string(k)));
  }
  settle();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    const fs::path& folder = folders[k];
    kept[k].LookAtFolder(folder.native());
    RecordFile* second = kept[k].ExistingInFolder("RKPLAYER", 2);
    if (!c.expected) {
      EXPECT_EQ(second, nullptr);
      EXPECT_FALSE(fs::exists(folder / "RKPLAYER")) << "nothing is created";
      continue;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ReadRecord(1), *c.expected);
    if (c.sameHandle) {
      EXPECT_EQ(second, first[k]) << "an unchanged file is not opened again";
    }
    // Taken by path, the same file.
    EXPECT_EQ(kept[k].Existing((folder / "RKPLAYER").native(), 2), second);
  }
}

// More files than are kept: each still reads its own contents, and writes go to
// the file the path names.
TEST_F(RecordFileTest, KeptFilesMakeWayForOthersAndOpenThemAgain) {
  KeptRecordFiles kept;
  EXPECT_EQ(kept.Existing((root / "missing").native(), 1), nullptr);
  EXPECT_FALSE(fs::exists(root / "missing"));
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 12; ++k) {
      const fs::path path = root / ("f" + std::to_string(k));
      if (round == 0) RecordFile(path, 1).WriteRecord(1, std::vector<std::uint8_t>{static_cast<std::uint8_t>(k)});
      RecordFile* file = kept.Existing(path.native(), 1);
      ASSERT_NE(file, nullptr) << k;
      EXPECT_EQ(file->ReadRecord(1), std::vector<std::uint8_t>{static_cast<std::uint8_t>(k + round)}) << k;
      file->WriteRecord(1, std::vector<std::uint8_t>{static_cast<std::uint8_t>(k + round + 1)});
    }
  }
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(ReadAllBytes(root / ("f" + std::to_string(k))), std::vector<std::uint8_t>{static_cast<std::uint8_t>(k + 2)});
  }
}

// A path spelled as it exists is what the case-blind mapping finds.
TEST_F(HostPathsTest, APathAsSpelledIsWhatTheMappingFindsWhereItExists) {
  HostPaths paths(root);
  paths.MapFolder("\\Users\\Someone\\Downloads", root / "downloads");
  fs::create_directories(root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024");
  fs::create_directories(root / "downloads" / "Sub");
  for (const char* windowsPath : {"C:\\velmora-data\\Hockey\\Seasons\\2024\\", "c:\\velmora-data",
                                  "C:\\velmora-data\\\\Hockey\\.\\Seasons", "\\Users\\someone\\Downloads\\Sub"}) {
    SCOPED_TRACE(windowsPath);
    const std::optional<std::string> spelled = paths.AsSpelled(windowsPath);
    ASSERT_TRUE(spelled.has_value());
    EXPECT_EQ(*spelled, paths.ToHost(windowsPath).native());
  }
  // Spelled in another case: not where the file is, so the caller maps it.
  EXPECT_EQ(*paths.AsSpelled("C:\\VELMORA-DATA\\hockey"), (root / "c" / "VELMORA-DATA" / "hockey").native());
  EXPECT_FALSE(paths.AsSpelled("C:\\velmora-data\\Hockey\\..\\Hockey").has_value());
  // The answer kept for a path follows a change of the maps.
  EXPECT_EQ(*paths.AsSpelled("D:\\x"), (root / "d" / "x").native());
  paths.MapDrive('d', root / "other");
  EXPECT_EQ(*paths.AsSpelled("D:\\x"), (root / "other" / "x").native());
  paths.MapFolder("D:\\x", root / "elsewhere");
  EXPECT_EQ(*paths.AsSpelled("D:\\x"), (root / "elsewhere").native());
}

TEST_F(HostPathsTest, DrivesMapToFoldersAndNamesMatchRegardlessOfCase) {
  HostPaths paths(root);
  fs::create_directories(root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024");
  std::ofstream(root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024" / "RKgameplan") << "x";
  EXPECT_EQ(paths.ToHost("C:\\VELMORA-DATA\\hockey\\Seasons\\2024\\RKGAMEPLAN"),
            root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024" / "RKgameplan");
  // Missing components keep the spelling given.
  EXPECT_EQ(paths.ToHost("c:\\velmora-data\\Hockey\\New\\File.TXT"),
            root / "c" / "velmora-data" / "Hockey" / "New" / "File.TXT");
  paths.MapDrive('d', root / "other");
  EXPECT_EQ(paths.ToHost("D:\\x"), root / "other" / "x");
  EXPECT_EQ(paths.ToHost("\\velmora-data"), root / "c" / "velmora-data") << "no drive means drive C";
  EXPECT_THROW(paths.ToHost("C:\\velmora-data\\..\\..\\etc"), std::invalid_argument);
  // Empty and "." parts name no step; ".." is refused even where the path it spells exists.
  EXPECT_EQ(paths.ToHost("C:\\velmora-data\\\\Hockey\\.\\Seasons\\2024\\"),
            root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024");
  EXPECT_THROW(paths.ToHost("C:\\velmora-data\\Hockey\\..\\Hockey\\Seasons"), std::invalid_argument);
}

TEST(HostPaths, JoinAndBareNames) {
  EXPECT_EQ(HostPaths::Join("C:\\a\\", "b"), "C:\\a\\b");
  EXPECT_EQ(HostPaths::Join("C:\\a", "b"), "C:\\a\\b");
  struct Case {
    const char* name;
    bool bare;
  };
  const Case cases[] = {{"Sked.skd", true}, {"..", false}, {"a\\b", false}, {"C:x", false},
                        {"/etc/passwd", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(HostPaths::IsBareFileName(c.name), c.bare) << c.name;
}

}  // namespace
}  // namespace kvx
