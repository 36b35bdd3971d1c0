#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/TcpSocket.h"
#include "platform/ui/Context.h"

namespace kvx::net {
namespace {

constexpr int kWait = 5000;  // ms; loopback answers in far less

std::string Header(const std::string& keyword) { return keyword + std::string(20 - keyword.size(), ' '); }

std::string Message(const std::string& keyword, const std::string& payload) { return Header(keyword) + payload; }

// The receive loop the game runs on every data arrival: cut complete messages
// by their 20-character header and a table of payload lengths, leave a partial
// one buffered, apply each complete one once.
struct Receiver {
  explicit Receiver(TcpSocket& s) : sock(s) {
    sock.DataArrival = [this](std::size_t) {
      ++arrivals;
      Loop();
    };
  }
  void Loop() {
    for (;;) {
      const std::string data = sock.PeekData();
      if (data.size() < 20) return;
      std::string keyword = data.substr(0, 20);
      keyword.erase(keyword.find_last_not_of(' ') + 1);
      const auto it = lengths.find(keyword);
      if (it == lengths.end()) return;
      const std::size_t total = 20 + it->second;
      if (data.size() < total) return;
      const std::string message = sock.GetData(total);
      applied.push_back(keyword);
      payloads.push_back(message.substr(20));
      if (onApply) onApply(keyword);
    }
  }
  TcpSocket& sock;
  std::map<std::string, std::size_t> lengths{{"CHAT", 40}, {"READY", 0}, {"PLAYERGAMEDATA", 150000},
                                             {"CLIENT-RECEIVED-PBP", 0}, {"PLAYCALL", 5000}};
  std::vector<std::string> applied;
  std::vector<std::string> payloads;
  int arrivals = 0;
  std::function<void(const std::string&)> onApply;
};

class TcpSocketTest : public ::testing::Test {
 protected:
  // A host listening on a free loopback port and a client connected to it,
  // accepted the way the host window does: close the listener, then accept.
  void Connect() {
    ASSERT_TRUE(host.Listen());
    ASSERT_EQ(host.State(), sckListening);
    ASSERT_GT(host.LocalPort(), 0);
    host.ConnectionRequest = [this](int id) {
      ++requests;
      if (host.State() != sckClosed) host.Close();
      EXPECT_TRUE(host.Accept(id));
    };
    client.Connect("127.0.0.1", host.LocalPort());
    ASSERT_TRUE(ui.WaitUntil([&] { return host.State() == sckConnected && client.State() == sckConnected; }, kWait));
    EXPECT_EQ(requests, 1);
  }

  ui::UiContext ui;
  TcpSocket host{ui};
  TcpSocket client{ui};
  int requests = 0;
};

TEST_F(TcpSocketTest, TwoMessagesInOneReadAreEachAppliedOnceInOrder) {
  Connect();
  Receiver rx(host);
  const std::string chat = std::string("hello") + std::string(35, ' ');
  ASSERT_TRUE(client.SendData(Message("CHAT", chat) + Message("READY", "")));
  ASSERT_TRUE(ui.WaitUntil([&] { return rx.applied.size() >= 2; }, kWait));
  ui.SleepEvents(50);  // nothing more may come
  EXPECT_EQ(rx.applied, (std::vector<std::string>{"CHAT", "READY"}));
  EXPECT_EQ(rx.payloads[0], chat);
  EXPECT_EQ(host.BytesReceived(), 0u);
}

TEST_F(TcpSocketTest, AMessageSentOneByteAtATimeIsAppliedOnceWhenComplete) {
  Connect();
  Receiver rx(host);
  const std::string message = Message("CHAT", std::string("one byte at a time") + std::string(22, ' '));
  for (std::size_t i = 0; i < message.size(); ++i) {
    const int before = rx.arrivals;
    ASSERT_TRUE(client.SendData(message.substr(i, 1)));
    ASSERT_TRUE(ui.WaitUntil([&] { return rx.arrivals > before; }, kWait));
    if (i + 1 < message.size()) {
      EXPECT_TRUE(rx.applied.empty()) << "applied before complete at byte " << i;
      EXPECT_EQ(host.BytesReceived(), i + 1);
    }
  }
  ui.SleepEvents(50);
  EXPECT_EQ(rx.applied, std::vector<std::string>{"CHAT"});
  EXPECT_EQ(rx.arrivals, static_cast<int>(message.size()));
  EXPECT_EQ(host.BytesReceived(), 0u);
}

TEST_F(TcpSocketTest, LargeBinaryMessagesArriveByteForByte) {
  Connect();
  Receiver rx(client);
  // Record images hold every byte value, zeros included.
  std::string players(150000, '\0');
  for (std::size_t i = 0; i < players.size(); ++i) players[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
  ASSERT_TRUE(host.SendData(Message("PLAYERGAMEDATA", players) + Message("READY", "")));
  ASSERT_TRUE(ui.WaitUntil([&] { return rx.applied.size() == 2; }, kWait));
  EXPECT_EQ(rx.applied, (std::vector<std::string>{"PLAYERGAMEDATA", "READY"}));
  EXPECT_TRUE(rx.payloads[0] == players) << "payload changed on the way";
}

TEST_F(TcpSocketTest, ArrivalsDuringANestedWaitAreNeitherLostNorRepeated) {
  Connect();
  Receiver rx(host);
  Receiver clientRx(client);
  // The client answers each acknowledgement with a play call.
  clientRx.onApply = [&](const std::string&) { client.SendData(Message("PLAYCALL", std::string(5000, 'p'))); };
  // The host, applying the first message, acknowledges it and waits (pumping
  // events) until the answer has been applied by a nested arrival.
  rx.onApply = [&](const std::string& keyword) {
    if (keyword != "READY") return;
    host.SendData(Message("CLIENT-RECEIVED-PBP", ""));
    EXPECT_TRUE(ui.WaitUntil([&] { return rx.applied.size() == 2; }, kWait));
    // A second message that arrives while this handler still runs.
    client.SendData(Message("CHAT", std::string(40, 'c')));
    EXPECT_TRUE(ui.WaitUntil([&] { return rx.applied.size() == 3; }, kWait));
  };
  ASSERT_TRUE(client.SendData(Message("READY", "")));
  ASSERT_TRUE(ui.WaitUntil([&] { return rx.applied.size() >= 3; }, kWait));
  ui.SleepEvents(50);
  EXPECT_EQ(rx.applied, (std::vector<std::string>{"READY", "PLAYCALL", "CHAT"}));
  EXPECT_EQ(host.BytesReceived(), 0u);
}

TEST_F(TcpSocketTest, ThePeersCloseComesAfterItsLastBytes) {
  Connect();
  Receiver rx(host);
  std::vector<std::string> events;
  rx.onApply = [&](const std::string& k) { events.push_back(k); };
  host.Closed = [&] { events.push_back("closed"); };
  ASSERT_TRUE(client.SendData(Message("READY", "")));
  client.Close();
  EXPECT_EQ(client.State(), sckClosed);
  ASSERT_TRUE(ui.WaitUntil([&] { return events.size() == 2; }, kWait));
  EXPECT_EQ(events, (std::vector<std::string>{"READY", "closed"}));
  EXPECT_EQ(host.State(), sckClosed);
  EXPECT_FALSE(host.SendData("x"));
  // The host can listen again for a new session.
  host.SetLocalPort(0);
  EXPECT_TRUE(host.Listen());
}

TEST_F(TcpSocketTest, FailuresShowInTheStateAndTheResults) {
  // Nobody listens on the port a finished listener used.
  TcpSocket probe(ui);
  ASSERT_TRUE(probe.Listen());
  const int port = probe.LocalPort();
  probe.Close();
  EXPECT_EQ(probe.State(), sckClosed);
  client.Connect("127.0.0.1", port);
  ASSERT_TRUE(ui.WaitUntil([&] { return client.State() == sckError; }, kWait));
  EXPECT_FALSE(client.SendData("x"));

  // A port in use cannot be listened on twice.
  ASSERT_TRUE(host.Listen());
  TcpSocket second(ui);
  second.SetLocalPort(host.LocalPort());
  EXPECT_FALSE(second.Listen());
  EXPECT_FALSE(host.Accept(12345));

  // A request the host does not take is refused: the caller sees the close.
  bool clientClosed = false;
  TcpSocket caller(ui);
  caller.Closed = [&] { clientClosed = true; };
  host.ConnectionRequest = [](int) {};
  caller.Connect("127.0.0.1", host.LocalPort());
  ASSERT_TRUE(ui.WaitUntil([&] { return clientClosed; }, kWait));
  EXPECT_EQ(host.State(), sckListening);
}

}  // namespace
}  // namespace kvx::net
