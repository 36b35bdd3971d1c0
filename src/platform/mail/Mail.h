#pragma once
// E-mail of box scores, game files and game plans. The program sends no mail by
// itself: the message (recipients, subject, body, attachments) is handed to the
// desktop's mail client through `xdg-email`, where the user sends it. A result
// says whether the hand-over happened; it never claims a mail was sent.

#include <filesystem>
#include <string>
#include <vector>

namespace kvx::shell {
class Launcher;
}

namespace kvx::mail {

struct MailMessage {
  std::vector<std::string> Recipients;  // plain addresses ("name@example.org")
  std::string Subject;                  // code page 1252
  std::string Body;                     // code page 1252; CR LF line ends
  std::vector<std::filesystem::path> Attachments;
};

enum class MailStatus {
  HandedToClient,     // the mail client has the message; the user sends it
  NoRecipients,
  BadAddress,         // a recipient that is not a plain address
  AttachmentMissing,
  NoMailClient,       // the desktop's mail opener could not be started
};

struct MailResult {
  MailStatus Status = MailStatus::HandedToClient;
  std::string Problem;  // what failed, for a message to the user
  bool Ok() const { return Status == MailStatus::HandedToClient; }
};

// True for a plain address: local part and domain of the usual characters, no
// blanks, quotes, "?", "&" or ",", and not starting with "-", so an address from
// the league's address book can neither become an option of the mail opener nor
// add fields (such as attachments) to the message.
bool IsPlainAddress(const std::string& address);

MailResult SendMail(shell::Launcher& launcher, const MailMessage& message);

}  // namespace kvx::mail
