/*
 * Turns a folder and a file name into a picture in two steps: a lookup that reports what is on
 * disk, then a load that works from that report. A std::exception from path translation or loading
 * ends here, as Exists false or an empty picture.
 */
#include "coachingwindows/PictureFiles.h"

#include <exception>
#include <system_error>

namespace kvx {

PictureFile FindPictureFile(const HostPaths& files, const std::string& folder, const std::string& name) {
  PictureFile file;
  if (name.empty() || !HostPaths::IsBareFileName(name)) return file;
  file.WindowsPath = folder;
  if (!file.WindowsPath.empty() && file.WindowsPath.back() != '\\') file.WindowsPath += '\\';
  file.WindowsPath += name;
  try {
    file.Host = files.ToHost(file.WindowsPath);
  } catch (const std::exception&) {
    return file;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file.Host, ec)) return file;
  const auto size = std::filesystem::file_size(file.Host, ec);
  // Exists is set only after the size query too has succeeded, so a found file has a real Size.
  if (ec) return file;
  file.Exists = true;
  file.Size = size;
  return file;
}

ui::Picture LoadPictureFile(ui::UiContext& ui, const PictureFile& file) {
  if (!file.Exists) return ui::Picture();
  try {
    return ui.LoadPicture(ui.GetHostPaths() != nullptr ? file.WindowsPath : file.Host.string());
  } catch (const std::exception&) {
    return ui::Picture();
  }
}

}  // namespace kvx
