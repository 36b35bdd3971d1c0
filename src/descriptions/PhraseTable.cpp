/*
 * Supplies the wording for play descriptions: the built-in texts, and the steps that build, load
 * and save the full table. A load fills the built-in texts first, because they stand in for
 * unusable records, then reads the phrase file, and ends with a finishing pass whose texts win
 * over the file. The constructor takes the same path without a file. Writing goes through one
 * routine that lays out a whole file image in memory, used for both the reference copy and the
 * user's file. The set-up record decides which file is active, and load and save ask the same
 * function for its name.
 */
#include "descriptions/PhraseTable.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

// A text's position is its phrase number, which callers pass as a bare number, so inserting or
// removing an entry would shift every later phrase. Replace texts in place. The array size is
// fixed: too many entries fail to compile, while too few leave empty texts at the end.
constexpr std::array<std::string_view, kBuiltinPhraseCount> kBuiltin = {
    "at the point",  // 0
    "at the left point",  // 1
    "at the right point",  // 2
    "at the blue line",  // 3
    "behind the net",  // 4
    "at the point",  // 5
    "in front of the net",  // 6
    "in the crease",  // 7
    "in the slot",  // 8
    "in the high slot",  // 9
    "in the low slot",  // 10
    "on the half boards",  // 11
    "in the corner",  // 12
    "along the boards",  // 13
    "down low",  // 14
    "at the faceoff circle",  // 15
    "on the wing",  // 16
    "on the left wing",  // 17
    "on the right wing",  // 18
    "in the attacking zone",  // 19
    "in the neutral zone",  // 20
    "at center ice",  // 21
    "in the defensive zone",  // 22
    "behind his own net",  // 23
    "shoots",  // 24
    "shoots from a bad angle",  // 25
    "shoots through traffic",  // 26
    "with a one-timer!",  // 27
    "with a slap shot",  // 28
    "with a wrist shot",  // 29
    "with a snap shot",  // 30
    "winds up and fires",  // 31
    "slap shot",  // 32
    "wrist shot",  // 33
    "snap shot",  // 34
    "one timer!",  // 35
    "shoots for the empty net",  // 36
    "redirected by",  // 37
    "with the deflection",  // 38
    "weak shot",  // 39
    "whiffs on the shot",  // 40
    "breaks his stick",  // 41
    "off the post!",  // 42
    "off the crossbar!",  // 43
    "missed the net",  // 44
    "wide of the net",  // 45
    "missed the net high",  // 46
    "over the net",  // 47
    "not even close to the net",  // 48
    "glove save",  // 49
    "blocker save",  // 50
    "stick save",  // 51
    "saved by",  // 52
    "saves it",  // 53
    "what a save by",  // 54
    "with an acrobatic save!",  // 55
    "denied by",  // 56
    "and he'll freeze it",  // 57
    "will play it",  // 58
    "plays it behind his net",  // 59
    "leaves the net to play it",  // 60
    "leaves it behind the net for",  // 61
    "rebound",  // 62
    "the puck is loose",  // 63
    "passes to",  // 64
    "fantastic pass by",  // 65
    "dazzling pass to",  // 66
    "played ahead to",  // 67
    "headman pass to",  // 68
    "on the wing to",  // 69
    "played along the boards to",  // 70
    "saucer pass to",  // 71
    "long pass to",  // 72
    "leaves it for",  // 73
    "return pass to",  // 74
    "passed back to",  // 75
    "risky pass to",  // 76
    "plays it safely to",  // 77
    "tipped ahead by",  // 78
    "looking to pass",  // 79
    "bad pass",  // 80
    "is cycling the puck in the attacking zone",  // 81
    "the puck comes back out to center",  // 82
    "and it deflects to",  // 83
    "loose puck",  // 84
    "loose puck in front of the net",  // 85
    "loose puck in the slot",  // 86
    "loose puck in the neutral zone",  // 87
    "loose puck behind the net",  // 88
    "loose puck in the corner",  // 89
    "loose puck on the half boards",  // 90
    "deflected to the corner",  // 91
    "are battling for the loose puck",  // 92
    "are tied up along the boards",  // 93
    "the puck ends up out of play",  // 94
    "shoots it over the glass",  // 95
    "the puck ends up over the glass",  // 96
    "the puck ends up on the bench",  // 97
    "the puck ends up in the netting",  // 98
    "the net is off its moorings",  // 99
    "has control",  // 100
    "has the puck",  // 101
    "in possession",  // 102
    "pressured by",  // 103
    "looks to make a play",  // 104
    "dekes",  // 105
    "great move by",  // 106
    "with a spectacular deke!",  // 107
    "penetrates",  // 108
    "gets by a defender",  // 109
    "stickhandles",  // 110
    "skating with it",  // 111
    "circles back",  // 112
    "stops",  // 113
    "waits",  // 114
    "gaining speed",  // 115
    "takes it over the blue line",  // 116
    "gains the zone",  // 117
    "skates through the neutral zone",  // 118
    "skating in his own end",  // 119
    "retreats with it",  // 120
    "will regroup",  // 121
    "in trouble",  // 122
    "lost the puck",  // 123
    "they'll bring it back up ice",  // 124
    "dumps it in",  // 125
    "will dump it in",  // 126
    "dumps it to the far corner",  // 127
    "dumps it to the near corner",  // 128
    "shot hard around the boards",  // 129
    "he just gets it deep",  // 130
    "fires it around the boards",  // 131
    "and they'll get a new line out",  // 132
    "changes on the fly",  // 133
    "sends out new skaters",  // 134
    "sends out new forwards",  // 135
    "sends out new defensemen",  // 136
    "needs a line change",  // 137
    "clears it",  // 138
    "clears it to the neutral zone",  // 139
    "cleared back to the neutral zone",  // 140
    "plays it off the glass and out",  // 141
    "sent back out of the zone",  // 142
    "clears it all the way down the ice",  // 143
    "icing",  // 144
    "offsides",  // 145
    "comes across offsides",  // 146
    "that's a 2 line pass",  // 147
    "delayed offsides",  // 148
    "called intentional offsides",  // 149
    "will need to tag up",  // 150
    "tags up",  // 151
    "the icing is waved off",  // 152
    "that's an illegal forward pass",  // 153
    "faceoff at center ice",  // 154
    "faceoff in the neutral zone",  // 155
    "faceoff to the left of",  // 156
    "faceoff to the right of",  // 157
    "will face off against",  // 158
    "The linesman drops the puck",  // 159
    "wins the draw cleanly",  // 160
    "comes away with it",  // 161
    "HE SCORES!",  // 162
    "trickles across the line!",  // 163
    "GOAL!",  // 164
    "and in the net!",  // 165
    "five hole",  // 166
    "glove side",  // 167
    "glove side high",  // 168
    "glove side low",  // 169
    "stick side high",  // 170
    "stick side low",  // 171
    "top shelf",  // 172
    "will be credited with the goal",  // 173
    "will get an assist",  // 174
    "unassisted",  // 175
    "stolen by",  // 176
    "poked away by",  // 177
    "knocked loose by",  // 178
    "blocked by",  // 179
    "blocks the shot",  // 180
    "deflected away by",  // 181
    "takes it away",  // 182
    "tightly checked by",  // 183
    "knocked off the puck by",  // 184
    "hit hard by",  // 185
    "checks him into the boards",  // 186
    "with a huge open ice hit!",  // 187
    "pass intercepted by",  // 188
    "picks it off",  // 189
    "steals it!",  // 190
    "is forechecking hard",  // 191
    "is plugging up the neutral zone",  // 192
    "is on its heels",  // 193
    "cut off by",  // 194
    "tripped by",  // 195
    "slashed by",  // 196
    "held by",  // 197
    "is checked hard from behind by",  // 198
    "dragged down by",  // 199
    "played it with a high stick",  // 200
    "caught him with a high stick",  // 201
    "wants a penalty called",  // 202
    "is being called for",  // 203
    "delayed penalty on",  // 204
    "a penalty will be called on",  // 205
    "a penalty shot is being called!",  // 206
    "will take the penalty shot",  // 207
    "the refs didn't see it!",  // 208
    "no call",  // 209
    "some pushing and shoving after the whistle",  // 210
    "will drop the gloves!",  // 211
    "multiple penalties here",  // 212
    "with a breakaway!",  // 213
    "on the rush",  // 214
    "odd man rush",  // 215
    "3 on 2 rush",  // 216
    "2 on 1 rush",  // 217
    "is pulling their goalie",  // 218
    "is leaving the net",  // 219
    "comes on as an extra skater",  // 220
    "We'll go to overtime",  // 221
    "We'll go to a shootout",  // 222
    "We'll go to yet another overtime period",  // 223
};

// The phrase comes first here, but PhraseTable::Phrases takes the variant first: {12, 8, ...} sets
// Phrases(8, 12).
struct FixedVariant {
  int phrase;
  int variant;
  std::string_view text;
};

// Variants the program always sets after a load, whatever the file holds.
constexpr std::array<FixedVariant, 12> kFixedVariants = {{
    {5, 10, "at the point"},
    {12, 8, "up against the boards"},
    {25, 12, "shoots a tough shot"},
    {25, 13, "fires a tough shot"},
    {34, 8, "quick shot"},
    {61, 15, "pass to the corner for"},
    {64, 11, "passes it to"},
    {64, 14, "gives to"},
    {101, 7, "has it"},
    {131, 7, "sends it hard around the boards"},
    {213, 10, "with a breakaway!"},
    {213, 17, "with a breakaway!"},
}};

// Counted from 0 here and from 1 in the table, so month 1 is entry 0, "September", and month 12 is
// entry 11, "August".
constexpr std::array<std::string_view, 12> kMonthNames = {
    "September", "October", "November", "December", "January", "February",
    "March",     "April",   "May",      "June",     "July",    "August"};

// A variant shorter than this (after trimming) takes the built-in text.
constexpr std::size_t kShortestVariant = 5;

// A text as one 40-byte record: cut, or padded with blanks.
void PutRecordText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view text) {
  // Always writes 40 bytes, so the caller must leave that much room after the offset. Phrase 210,
  // "some pushing and shoving after the whistle", has 42 characters and is stored as "some pushing
  // and shoving after the whist"; "icing" gets 35 blanks.
  for (int i = 0; i < kPhraseRecordLength; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] =
        static_cast<std::size_t>(i) < text.size() ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) : ' ';
  }
}

// The whole file in memory: 250 phrases x 20 variants x 40 bytes = 200000 bytes. With builtinOnly
// each variant of a phrase gets the same built-in text and the table's contents are not read;
// otherwise the table's current texts are used.
std::vector<std::uint8_t> PhraseFileBytes(const PhraseTable& table, bool builtinOnly) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kPhraseFileLength), ' ');
  // Starts at 1 because phrase 0 has no record; its record number would fall at or below 0 and
  // give an offset before the buffer.
  for (int phrase = 1; phrase <= kPhraseCount; ++phrase) {
    for (int variant = 1; variant <= kPhraseVariants; ++variant) {
      // Record numbers count from 1, offsets from 0. Phrase 3, variant 2 is record 2 x 20 + 2 = 42
      // and starts at byte 41 x 40 = 1640; the last record, 5000, starts at 199960 and just fills
      // the buffer.
      const std::size_t offset = static_cast<std::size_t>(PhraseRecordNumber(phrase, variant) - 1) * kPhraseRecordLength;
      PutRecordText(bytes, offset, builtinOnly ? BuiltinPhraseText(phrase) : std::string_view(table.Phrases(variant, phrase)));
    }
  }
  return bytes;
}

// Covers 0..250, so phrases 224..250 are set to empty rather than keeping what an earlier load
// left there. Must run before anything that falls back on BuiltinPhrases.
void FillBuiltins(PhraseTable& table) {
  for (int n = 0; n <= kPhraseCount; ++n) table.BuiltinPhrases(n) = std::string(BuiltinPhraseText(n));
}

// Phrase 0, the fixed variants, the old texts repaired, and the month names:
// what every load ends with.
void FinishLoad(PhraseTable& table) {
  // Out-of-range lookups land on variant 1 of phrase 0, and the table hands out writable
  // references, so this row is set again on each load.
  for (int v = 1; v <= kPhraseVariants; ++v) table.Phrases(v, 0) = "at the point";
  // Comes after the file's texts are in place, so a user's wording for one of these twelve
  // variants is overwritten.
  for (const FixedVariant& f : kFixedVariants) table.Phrases(f.variant, f.phrase) = std::string(f.text);
  for (int v = 1; v <= kPhraseVariants; ++v) {
    std::string& hit = table.Phrases(v, 185);
    // A prefix test: rfind from position 0 can only match at the very start. Variant 1 serves as
    // the replacement, so it must already hold the built-in text when this runs; both callers see
    // to that.
    if (hit.rfind("a ", 0) == 0) hit = table.Phrases(1, 185);
    std::string& wrist = table.Phrases(v, 33);
    // The comparison is exact, case included, once outer blanks are gone; "Wrists it" would be
    // left as the user wrote it.
    if (Trim(wrist) == "wrists it") wrist = table.Phrases(1, 33);
    std::string& traffic = table.Phrases(v, 26);
    if (Trim(traffic) == "shoots through bodies in from") traffic = "shoots through bodies in front";
  }
  for (int m = 1; m <= 12; ++m) table.MonthNames(m) = std::string(kMonthNames[static_cast<std::size_t>(m - 1)]);
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run. The range check
// matters because phrase numbers reach 250 while the array ends at 223.
std::string_view BuiltinPhraseText(int number) {
  if (number < 0 || number >= kBuiltinPhraseCount) return {};
  return kBuiltin[static_cast<std::size_t>(number)];
}

// Allocates 20 x 251 = 5020 texts, phrase 0 included. The built-in texts must be filled first, as
// the loop below copies each one into its 20 variants, and FinishLoad must come last so that its
// fixed variants are not overwritten.
PhraseTable::PhraseTable() : phrases_(static_cast<std::size_t>(kPhraseVariants) * (kPhraseCount + 1)) {
  FillBuiltins(*this);
  for (int n = 0; n <= kPhraseCount; ++n)
    for (int v = 1; v <= kPhraseVariants; ++v) Phrases(v, n) = BuiltinPhrases(n);
  FinishLoad(*this);
}


// The table is only there to satisfy the signature: with builtinOnly set, the texts come straight
// from BuiltinPhraseText, so the fixed variants do not reach the reference copy.
std::vector<std::uint8_t> ReferencePhraseFileBytes() { return PhraseFileBytes(PhraseTable(), true); }

// Only the last three characters are compared, in upper case, so "mine.rkp" passes and no dot is
// demanded. A name under three characters is compared whole and fails, as does an empty one, and
// the standard file is used.
std::string ActivePhraseFileName(const SetupRecord& setup) {
  const std::string name = Trim(setup.PbpFile.Text());
  const std::string tail = UCase(name.size() >= 3 ? name.substr(name.size() - 3) : name);
  // The name comes from the user's file; it may only name a file of the program folder.
  if (tail != "RKP" || !HostPaths::IsBareFileName(name)) return std::string(kStandardPhraseFile);
  return name;
}

// Works in a fixed order: built-in texts, reference copy, name of the active file, its 5000
// records, finishing pass. The table is changed in place, so texts from an earlier load are
// replaced one by one.
void LoadPlayByPlayPhrases(PhraseTable& table, SetupRecord& setup, const HostPaths& files,
                           const std::string& gameFolder) {
  FillBuiltins(table);

  // This name ends in "pbp", so ActivePhraseFileName can never choose it and the reference copy is
  // never read or saved as the user's phrase file.
  const std::filesystem::path reference = files.ToHost(HostPaths::Join(gameFolder, kReferencePhraseFile));
  {
    RecordFile file(reference, kPhraseRecordLength);
    // The limit lies below the full 200000 bytes: a copy of 160000 bytes is left as it is, one of
    // 149999 is rewritten from the first record to the last.
    if (file.FileLength() < kReferenceFileMinLength) {
      const std::vector<std::uint8_t> bytes = ReferencePhraseFileBytes();
      for (int r = 1; r <= kPhraseCount * kPhraseVariants; ++r) {
        file.WriteRecord(r, std::span<const std::uint8_t>(bytes).subspan(
                                static_cast<std::size_t>(r - 1) * kPhraseRecordLength, kPhraseRecordLength));
      }
    }
  }

  const std::string name = ActivePhraseFileName(setup);
  // An accepted name comes back as its trimmed self, so a difference means the name was refused.
  // The set-up then shows the file really in use.
  if (name != Trim(setup.PbpFile.Text())) setup.PbpFile = name;

  {
    const RecordFile file(files.ToHost(HostPaths::Join(gameFolder, name)), kPhraseRecordLength);
    // One buffer serves all 5000 reads; each text is copied out of it before the next read.
    std::vector<std::uint8_t> record(kPhraseRecordLength);
    for (int phrase = 1; phrase <= kPhraseCount; ++phrase) {
      for (int variant = 1; variant <= kPhraseVariants; ++variant) {
        file.ReadRecord(PhraseRecordNumber(phrase, variant), record);
        // Bytes past the end of a short file read as zero: an empty variant.
        std::string text(record.begin(), std::find(record.begin(), record.end(), std::uint8_t{0}));
        // Trimming must come before the length test, since records are padded with blanks to 40
        // bytes and would otherwise all look long enough.
        text = Trim(text);
        // Five characters are enough, four are not: "stops" is kept, while "shot" is replaced by
        // the phrase's built-in text. For phrases 224..250 that text is empty, so a short variant
        // there ends up empty.
        if (text.size() < kShortestVariant) text = table.BuiltinPhrases(phrase);
        table.Phrases(variant, phrase) = std::move(text);
      }
      // Done after the inner loop, so whatever the file holds in a phrase's first record is
      // dropped. FinishLoad relies on this when it repairs variants from variant 1.
      table.Phrases(1, phrase) = table.BuiltinPhrases(phrase);
    }
  }
  FinishLoad(table);
}

// Writes the variants that a load overrides as well, so edits to variant 1 or a fixed variant
// reach the file but do not survive the next load. The set-up is const here: a refused name leads
// to the standard file without being replaced.
void SavePlayByPlayPhrases(const PhraseTable& table, const SetupRecord& setup, const HostPaths& files,
                           const std::string& gameFolder) {
  const std::string name = ActivePhraseFileName(setup);
  // The image is complete before the file is opened, and false selects the table's current texts
  // instead of the built-in ones.
  const std::vector<std::uint8_t> bytes = PhraseFileBytes(table, false);
  RecordFile file(files.ToHost(HostPaths::Join(gameFolder, name)), kPhraseRecordLength);
  // Every record is rewritten, changed or not, in the order PhraseRecordNumber gives, which is
  // also the order the loader reads.
  for (int r = 1; r <= kPhraseCount * kPhraseVariants; ++r) {
    file.WriteRecord(r, std::span<const std::uint8_t>(bytes).subspan(static_cast<std::size_t>(r - 1) * kPhraseRecordLength,
                                                                     kPhraseRecordLength));
  }
}

}  // namespace kvx
