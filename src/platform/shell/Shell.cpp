/*
 * Turns a target string into a detached xdg-open process and reports the outcome as an OpenStatus.
 * ShellOpen trims the target, then routes it to OpenWebPage or OpenDocument, or refuses it for its
 * scheme. Web addresses are normalised by WebAddressToOpen before launch, while documents must
 * exist on disk. Both routes end in the Launcher the caller passes in.
 */
#include "platform/shell/Shell.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cctype>
#include <exception>
#include <system_error>

#include "platform/files/HostPaths.h"
#include "platform/text/Basic.h"

namespace kvx::shell {
namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    // A text shorter than the prefix fails here, before s[i] is read past its end.
    if (i >= s.size() ||
        std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  // Without this, a blank text would reach substr with npos, which throws.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// "name:" at the start, as in "file:", "javascript:" or "C:".
bool HasScheme(const std::string& s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s) {
    if (c == ':') return true;
    // The scan ends at the first character a scheme cannot hold, so "a/b:c" has none.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

bool LooksLikeWebAddress(const std::string& s) {
  return StartsWithNoCase(s, "http://") || StartsWithNoCase(s, "https://") || StartsWithNoCase(s, "www.");
}

}  // namespace

bool SystemLauncher::Start(const std::string& program, const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  // True means only that the opener started; its own later result is not seen. Arguments go as a
  // list, so spaces need no quoting.
  return QProcess::startDetached(QString::fromStdString(program), list);
}

const char* StatusText(OpenStatus s) {
  switch (s) {
    case OpenStatus::Opened: return "Opened";
    case OpenStatus::NothingToOpen: return "Nothing to open";
    case OpenStatus::FileNotFound: return "File not found";
    case OpenStatus::AddressRefused: return "Not a web address";
    case OpenStatus::NoHandler: return "No program to open it";
  }
  return "Unknown";
}

OpenStatus OpenDocument(Launcher& launcher, const fs::path& file) {
  if (file.empty()) return OpenStatus::NothingToOpen;
  std::error_code ec;
  // With ec, a failed lookup counts as not found instead of throwing.
  if (!fs::exists(file, ec)) return OpenStatus::FileNotFound;
  // An absolute path can never be read as an option of the opener.
  const fs::path full = fs::absolute(file, ec);
  return launcher.Start("xdg-open", {(ec ? file : full).string()}) ? OpenStatus::Opened : OpenStatus::NoHandler;
}

std::string WebAddressToOpen(const std::string& address) {
  std::string a = Trim(address);
  if (a.empty()) return "";
  for (unsigned char c : a) {
    // Unsigned bytes keep accented characters, 0x80 and up, from testing as below 0x20.
    if (c < 0x20 || c == 0x7f) return "";
  }
  if (!StartsWithNoCase(a, "http://") && !StartsWithNoCase(a, "https://")) {
    if (HasScheme(a) || a.find("://") != std::string::npos || a[0] == '/' || a[0] == '\\' || a[0] == '-' ||
        a[0] == '.') {
      return "";
    }
    a = "http://" + a;
  }
  // Something must follow the scheme.
  if (a.size() <= a.find("://") + 3) return "";
  return Cp1252ToUtf8(a);
}

OpenStatus OpenWebPage(Launcher& launcher, const std::string& address) {
  // Tested apart because WebAddressToOpen returns an empty string for blank and refused addresses
  // alike.
  if (Trim(address).empty()) return OpenStatus::NothingToOpen;
  const std::string url = WebAddressToOpen(address);
  if (url.empty()) return OpenStatus::AddressRefused;
  return launcher.Start("xdg-open", {url}) ? OpenStatus::Opened : OpenStatus::NoHandler;
}

OpenStatus ShellOpen(Launcher& launcher, const HostPaths& paths, const std::string& target) {
  const std::string t = Trim(target);
  if (t.empty()) return OpenStatus::NothingToOpen;
  // Must precede the scheme test, which would refuse "http:" too.
  if (LooksLikeWebAddress(t)) return OpenWebPage(launcher, t);
  // A drive-qualified or rooted name is a document; any other scheme is refused.
  const bool drivePath = t.size() >= 2 && t[1] == ':' && std::isalpha(static_cast<unsigned char>(t[0]));
  // HasScheme also accepts "C:", hence the drive exemption.
  if (!drivePath && HasScheme(t)) return OpenStatus::AddressRefused;
  try {
    return OpenDocument(launcher, paths.ToHost(t));
  } catch (const std::exception&) {
    return OpenStatus::FileNotFound;
  }
}

}  // namespace kvx::shell
