#pragma once
// Small text files of the game (markers, recent lists, reports): bytes in code
// page 1252 with CR LF line ends.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

// The file's lines without their line ends (CR LF or LF); empty when missing.
std::vector<std::string> ReadTextLines(const std::filesystem::path& hostPath);
std::string ReadTextFile(const std::filesystem::path& hostPath);
// Replaces the file with text, through a new file renamed over the old one.
void WriteTextFile(const std::filesystem::path& hostPath, std::string_view text);
void AppendTextFile(const std::filesystem::path& hostPath, std::string_view text);

}  // namespace kvx
