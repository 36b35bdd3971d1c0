#pragma once
// The phrase table every play description reads: 250 numbered phrases with 20
// variants each. Variant 1 always holds the built-in text; variants 2..20 come
// from the user's phrase file in the program folder, so the play-by-play can be
// reworded without touching the program. The loader also fills the month names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "league/SetupRecord.h"
#include "platform/files/HostPaths.h"
#include "platform/records/FixedTypes.h"

namespace kvx {

constexpr int kPhraseCount = 250;         // phrases 1..250 in a file (0 lives in memory only)
constexpr int kPhraseVariants = 20;
constexpr int kBuiltinPhraseCount = 224;  // built-in texts 0..223; 224..250 are empty
constexpr int kPhraseRecordLength = 40;
constexpr std::int64_t kPhraseFileLength = std::int64_t{kPhraseCount} * kPhraseVariants * kPhraseRecordLength;
// A reference copy at least this long is taken as complete and left alone.
constexpr std::int64_t kReferenceFileMinLength = 150000;

inline constexpr std::string_view kStandardPhraseFile = "RKpbp.RKp";
inline constexpr std::string_view kReferencePhraseFile = "HCKYpbp";

// The built-in text of phrase n (0..250; empty from 224 on and out of range).
std::string_view BuiltinPhraseText(int number);

struct PhraseTable {
  // Filled as a load of an empty phrase file leaves it: the built-in text in
  // every variant, with the fixed variants and the month names.
  PhraseTable();

  VbArray<std::string, 0, kPhraseCount> BuiltinPhrases;
  VbArray<std::string, 1, 12> MonthNames;  // season order: 1 "September" .. 12 "August"

  // Variant 1..20 of phrase 0..250; out-of-range numbers read variant 1 of
  // phrase 0 rather than leaving the table.
  std::string& Phrases(int variant, int number) { return phrases_[Index(variant, number)]; }
  const std::string& Phrases(int variant, int number) const { return phrases_[Index(variant, number)]; }

 private:
  // Read for every phrase of every play: kept here so the lookup is inlined.
  static std::size_t Index(int variant, int number) {
    if (variant < 1 || variant > kPhraseVariants || number < 0 || number > kPhraseCount) [[unlikely]]
      variant = 1, number = 0;
    return static_cast<std::size_t>(variant - 1) + static_cast<std::size_t>(number) * kPhraseVariants;
  }

  std::vector<std::string> phrases_;  // (variant, phrase), variant fastest
};

// Record r (from 1) of phrase p, variant v: (p - 1) x 20 + v.
constexpr int PhraseRecordNumber(int phrase, int variant) { return (phrase - 1) * kPhraseVariants + variant; }

// The bytes of a full phrase file holding the built-in text of each phrase in all
// 20 variants (blank records for 224..250): the reference copy, and the standard
// file a fresh program folder receives.
std::vector<std::uint8_t> ReferencePhraseFileBytes();

// The name the loader uses: the trimmed set-up name, or the standard file when it
// does not end in "RKP" (any case) or is not a bare file name of the program
// folder.
std::string ActivePhraseFileName(const SetupRecord& setup);

// Builds the table from the built-in texts and the active phrase file
// (SetupRecord.PbpFile), writing the reference copy "HCKYpbp" first when it is
// missing or short. A set-up name the loader refuses is replaced in memory.
void LoadPlayByPlayPhrases(PhraseTable& table, SetupRecord& setup, const HostPaths& files,
                           const std::string& gameFolder);

// Writes phrases 1..250 (every variant, cut or blank-padded to 40 characters)
// into the active phrase file.
void SavePlayByPlayPhrases(const PhraseTable& table, const SetupRecord& setup, const HostPaths& files,
                           const std::string& gameFolder);

}  // namespace kvx
