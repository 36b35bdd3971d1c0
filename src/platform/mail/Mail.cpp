/*
 * Checks a message and hands it to the desktop by starting `xdg-email`. SendMail checks the
 * recipients first, then the attachments, and calls the launcher only when both have passed, so a
 * refused message starts nothing. The first problem found ends the call and is the one reported.
 */
#include "platform/mail/Mail.h"

#include <cctype>
#include <system_error>

#include "platform/shell/Shell.h"
#include "platform/text/Basic.h"

namespace kvx::mail {
namespace fs = std::filesystem;

namespace {

// Strips only blanks and tabs; a line break stays in the text and makes IsPlainAddress refuse it.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Mail clients take LF line ends; the game writes CR LF.
std::string Utf8Lines(const std::string& cp1252) {
  std::string text;
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    // Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" and a lone CR is kept.
    if (cp1252[i] == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') continue;
    text.push_back(cp1252[i]);
  }
  return Cp1252ToUtf8(text);
}

}  // namespace

bool IsPlainAddress(const std::string& address) {
  const auto at = address.find('@');
  // Requires exactly one "@" with text on both sides, so the domain below is never empty when
  // front() and back() are called.
  if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos) {
    return false;
  }
  if (address.front() == '-' || address.front() == '.') return false;
  const std::string localChars = "!#$%'*+/=^_`{|}~.-";
  for (std::size_t i = 0; i < at; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && localChars.find(static_cast<char>(c)) == std::string::npos) return false;
  }
  const std::string domain = address.substr(at + 1);
  if (domain.front() == '.' || domain.front() == '-' || domain.back() == '.' ||
      domain.find("..") != std::string::npos) {
    return false;
  }
  for (unsigned char c : domain) {
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  }
  return true;
}

MailResult SendMail(shell::Launcher& launcher, const MailMessage& message) {
  // The status starts as HandedToClient, so only the failing paths set it.
  MailResult r;
  std::vector<std::string> recipients;
  for (const auto& raw : message.Recipients) {
    const std::string a = Trim(raw);
    if (!IsPlainAddress(a)) {
      r.Status = MailStatus::BadAddress;
      r.Problem = "Not an e-mail address: " + a;
      return r;
    }
    recipients.push_back(a);
  }
  if (recipients.empty()) {
    r.Status = MailStatus::NoRecipients;
    r.Problem = "No recipient";
    return r;
  }

  std::vector<std::string> args{"--utf8", "--subject", Utf8Lines(message.Subject), "--body", Utf8Lines(message.Body)};
  for (const auto& file : message.Attachments) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      r.Status = MailStatus::AttachmentMissing;
      r.Problem = "Attachment not found: " + file.string();
      return r;
    }
    args.push_back("--attach");
    // Made absolute so that the path does not depend on the working folder of the program that
    // opens it.
    args.push_back(fs::absolute(file, ec).string());
  }
  for (const auto& a : recipients) args.push_back(a);

  if (!launcher.Start("xdg-email", args)) {
    r.Status = MailStatus::NoMailClient;
    r.Problem = "The mail program could not be started";
  }
  return r;
}

}  // namespace kvx::mail
