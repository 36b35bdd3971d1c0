#pragma once
// The TCP connection of internet play, shaped as the game's socket control: a
// local port and a state, listen, accept a connection request on the same
// object, connect, send, peek, take exactly n bytes, close. Bytes travel as they
// are (one byte per character of the game's text), never converted.
//
// Events run on the windows' one event loop (DoEvents and the waits of the
// UiContext), never inside a send or a read. Received bytes go into the
// socket's own buffer as soon as they arrive, even while a handler runs a modal
// window or a pumped wait, and stay there until taken: a DataArrival handler that
// runs a nested loop may see a nested DataArrival, and whatever one of them takes
// the other no longer sees, so nothing is lost or delivered twice.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kvx::ui {
class UiContext;
}

namespace kvx::net {

// The states the game reads (0 = closed).
enum SocketState : int {
  sckClosed = 0,
  sckOpen = 1,
  sckListening = 2,
  sckConnectionPending = 3,
  sckResolvingHost = 4,
  sckHostResolved = 5,
  sckConnecting = 6,
  sckConnected = 7,
  sckClosing = 8,
  sckError = 9,
};

class TcpSocket {
 public:
  explicit TcpSocket(ui::UiContext& ui);
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // The port to listen on (0: any free port); after Listen, the port in use.
  int LocalPort() const;
  void SetLocalPort(int port);
  int State() const;

  // Listens for connection requests on every address of this machine.
  bool Listen();
  // Takes the connection of a request number given by ConnectionRequest; the
  // socket must not be connected (a listening socket is usually closed first).
  // Requests not accepted by the end of their event are refused.
  bool Accept(int requestId);
  // Starts connecting; State() tells how it goes (sckConnected, sckError).
  void Connect(const std::string& host, int port);
  // Queues the bytes for sending and returns at once; false when not connected.
  bool SendData(const std::string& bytes);
  // All received bytes not yet taken, left in the buffer.
  std::string PeekData() const;
  // Removes and returns up to n received bytes.
  std::string GetData(std::size_t n);
  std::size_t BytesReceived() const;
  // Closes the connection or stops listening. Bytes not yet taken are dropped.
  void Close();

  // A peer asks to connect to a listening socket (its request number).
  std::function<void(int requestId)> ConnectionRequest;
  // Bytes arrived; the argument is the number buffered.
  std::function<void(std::size_t bytesTotal)> DataArrival;
  // The peer closed the connection (not raised by Close()).
  std::function<void()> Closed;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kvx::net
