/*
 * Checks how a mail message becomes one start of xdg-email, using a launcher that records the
 * program and its arguments and runs nothing. SendMail takes that launcher and a message; the
 * tests then compare the recorded arguments, or the returned status when the message is refused.
 * The fixture gives each test its own temporary folder with a small zip file to attach.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mail/Mail.h"
#include "platform/shell/Shell.h"

namespace kvx::mail {
namespace {
namespace fs = std::filesystem;

class RecordingLauncher : public shell::Launcher {
 public:
  bool Start(const std::string& name, const std::vector<std::string>& arguments) override {
    program = name;
    args = arguments;
    ++starts;
    // The recording happens before this answer, so a start that fails is still counted.
    return startable;
  }
  std::string program;
  std::vector<std::string> args;
  int starts = 0;
  bool startable = true;
};

class MailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs out of each other's folder.
    root = fs::temp_directory_path() /
           ("kvx-mail-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "Boston 3 Montreal 2.zip") << "PK";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(MailTest, AMailWithAnAttachmentIsHandedToTheMailClient) {
  RecordingLauncher launcher;
  MailMessage m;
  // The blank after the first address must be gone from the argument list.
  m.Recipients = {"stats@example.org ", "coach.smith+hockey@mail.example.com"};
  m.Subject = "Boston 3 Montreal 2 .RKX game file";
  // Byte E9 is é in the one-byte code page and must come out as UTF-8 C3 A9, and CR LF as a bare
  // LF. The literal is split because the "a" that follows would be read as another hex digit.
  m.Body = "Attached please find the following .RKX file in zipped format:\r\nBoston 3 Montr\xe9" "al 2    ";
  m.Attachments = {root / "Boston 3 Montreal 2.zip"};
  const MailResult r = SendMail(launcher, m);
  ASSERT_TRUE(r.Ok()) << r.Problem;
  EXPECT_EQ(launcher.program, "xdg-email");
  const std::vector<std::string> expected{
      "--utf8",
      "--subject",
      "Boston 3 Montreal 2 .RKX game file",
      "--body",
      "Attached please find the following .RKX file in zipped format:\nBoston 3 Montr\xc3\xa9" "al 2    ",
      "--attach",
      (root / "Boston 3 Montreal 2.zip").string(),
      "stats@example.org",
      "coach.smith+hockey@mail.example.com"};
  EXPECT_EQ(launcher.args, expected);
}

TEST_F(MailTest, FailuresAreReturnedAndNothingIsStarted) {
  struct Case {
    std::vector<std::string> recipients;
    std::vector<fs::path> attachments;
    MailStatus status;
  };
  // One bad address refuses the whole mail, even after a good one as in the third row.
  const std::vector<Case> cases = {
      {{}, {}, MailStatus::NoRecipients},
      {{"nobody"}, {}, MailStatus::BadAddress},
      {{"a@b.org", "--attach=/etc/passwd"}, {}, MailStatus::BadAddress},
      {{"a@b.org?attach=/home/me/.ssh/id_rsa"}, {}, MailStatus::BadAddress},
      {{"a@b.org,c@d.org"}, {}, MailStatus::BadAddress},
      {{"a b@c.org"}, {}, MailStatus::BadAddress},
      {{"a@b..org"}, {}, MailStatus::BadAddress},
      {{"a@b.org"}, {root / "gone.zip"}, MailStatus::AttachmentMissing},
  };
  for (const auto& c : cases) {
    // A fresh launcher per case, so the zero starts below belong to this case alone.
    RecordingLauncher launcher;
    MailMessage m;
    m.Recipients = c.recipients;
    m.Attachments = c.attachments;
    const MailResult r = SendMail(launcher, m);
    EXPECT_EQ(r.Status, c.status) << (c.recipients.empty() ? "" : c.recipients.back());
    EXPECT_FALSE(r.Problem.empty());
    EXPECT_EQ(launcher.starts, 0);
  }
  RecordingLauncher none;
  // The address is valid here, so only the failed start can cause the status.
  none.startable = false;
  MailMessage m;
  m.Recipients = {"a@b.org"};
  EXPECT_EQ(SendMail(none, m).Status, MailStatus::NoMailClient);
}

}  // namespace
}  // namespace kvx::mail
