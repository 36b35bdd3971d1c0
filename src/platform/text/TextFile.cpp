/*
 * Moves whole text files in and out as raw bytes, with no change of code page or line ends.
 * ReadTextLines alone looks at the content, splitting what ReadTextFile returns. Writing replaces
 * the file through ReplaceFileContents, while appending writes at its end in place.
 */
#include "platform/text/TextFile.h"

#include <fstream>
#include <span>

#include "platform/files/RecordFile.h"

namespace kvx {

std::string ReadTextFile(const std::filesystem::path& hostPath) {
  const auto bytes = ReadAllBytes(hostPath);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& hostPath) {
  const std::string text = ReadTextFile(hostPath);
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      // A CR LF pair ends one line, a lone CR or LF one each: "a", CR LF, LF, "b" gives "a", ""
      // and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  // A last line without a line end still counts.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

void WriteTextFile(const std::filesystem::path& hostPath, std::string_view text) {
  ReplaceFileContents(hostPath, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                              text.size()));
}

void AppendTextFile(const std::filesystem::path& hostPath, std::string_view text) {
  std::error_code ec;
  if (hostPath.has_parent_path()) std::filesystem::create_directories(hostPath.parent_path(), ec);
  std::ofstream out(hostPath, std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace kvx
