#pragma once
// Picture files named by league files (photos, uniforms, logos): a bare file
// name inside a stored Windows folder, looked up on the host without letting the
// name reach outside that folder.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/HostPaths.h"
#include "platform/ui/Ui.h"

namespace kvx {

struct PictureFile {
  std::string WindowsPath;
  std::filesystem::path Host;
  bool Exists = false;
  std::uintmax_t Size = 0;
};

// `name` in `folder` (a Windows folder, with or without its closing "\").
// A name that is not a bare file name never exists.
PictureFile FindPictureFile(const HostPaths& files, const std::string& folder, const std::string& name);
// The picture of a found file; an empty picture when it cannot be read.
ui::Picture LoadPictureFile(ui::UiContext& ui, const PictureFile& file);

}  // namespace kvx
