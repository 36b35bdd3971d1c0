/*
 * Carries one TCP connection, either dialled with Connect or taken with Accept after Listen, and
 * reports its events through the owner's callbacks. Toolkit signals only change state and fill one
 * buffer; the callbacks run later through Post, from the event loop. GetData takes bytes out of
 * that buffer, and Close empties it. The object that owns the server and connections is also the
 * target of the queued calls, so destroying the socket cancels them.
 */
#include "platform/net/TcpSocket.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>

#include "platform/ui/Context.h"

namespace kvx::net {

struct TcpSocket::Impl {
  explicit Impl(TcpSocket& owner) : self(owner) {}
  ~Impl() {
    // Connections die with the socket; no event of theirs may run later.
    delete context;
  }

  TcpSocket& self;
  QObject* context = new QObject;  // owns the server and the connections; queued events die with it
  QTcpServer* server = nullptr;
  QPointer<QTcpSocket> conn;
  std::map<int, QPointer<QTcpSocket>> pending;
  int nextRequest = 1;
  int localPort = 0;
  bool failed = false;
  bool arrivalPosted = false;
  std::string in;

  void Post(std::function<void()> f) {
    QMetaObject::invokeMethod(context, std::move(f), Qt::QueuedConnection);
  }

  // Bytes are taken from the toolkit at once, so its own signal is never held
  // back by a handler that runs a nested loop; the event itself comes later.
  void Drain() {
    if (!conn) return;
    const QByteArray bytes = conn->readAll();
    if (bytes.isEmpty()) return;
    in.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Arrivals before the queued event runs share it: 100 bytes and then 50 give one DataArrival
    // with 150.
    if (arrivalPosted) return;
    arrivalPosted = true;
    Post([this] {
      // Cleared before the handler runs, so bytes that come in during its nested loop queue an
      // event of their own.
      arrivalPosted = false;
      if (!in.empty() && self.DataArrival) self.DataArrival(in.size());
    });
  }

  // Accept and Connect both come through here. Each handler compares its socket with conn, so a
  // late signal from a replaced connection is ignored.
  void Adopt(QTcpSocket* s) {
    conn = s;
    failed = false;
    s->setParent(context);
    QObject::connect(s, &QTcpSocket::readyRead, context, [this, s] {
      if (conn == s) Drain();
    });
    QObject::connect(s, &QTcpSocket::disconnected, context, [this, s] {
      if (conn != s) return;
      // The last bytes are drained first, so their DataArrival is queued ahead of Closed and they
      // can still be read after it.
      Drain();
      conn = nullptr;
      s->deleteLater();
      Post([this] {
        if (self.Closed) self.Closed();
      });
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, context, [this, s](QAbstractSocket::SocketError e) {
      // A close by the peer is no error; the disconnected handler deals with it.
      if (conn != s || e == QAbstractSocket::RemoteHostClosedError) return;
      if (s->state() != QAbstractSocket::ConnectedState) failed = true;
    });
  }

  void DropConnection() {
    if (!conn) return;
    QTcpSocket* s = conn;
    // Forgotten and disconnected before the abort, so that the abort does not raise Closed.
    conn = nullptr;
    s->disconnect(context);
    s->abort();
    s->deleteLater();
  }
};

TcpSocket::TcpSocket(ui::UiContext& ui) : impl_(std::make_unique<Impl>(*this)) {
  ui.Backend();  // the toolkit's event loop must exist for network events
}

TcpSocket::~TcpSocket() = default;

int TcpSocket::LocalPort() const { return impl_->localPort; }
void TcpSocket::SetLocalPort(int port) { impl_->localPort = port; }

int TcpSocket::State() const {
  const Impl& m = *impl_;
  if (m.conn) {
    switch (m.conn->state()) {
      case QAbstractSocket::HostLookupState: return sckResolvingHost;
      case QAbstractSocket::ConnectingState: return sckConnecting;
      case QAbstractSocket::ConnectedState: return sckConnected;
      case QAbstractSocket::ClosingState: return sckClosing;
      case QAbstractSocket::BoundState: return sckOpen;
      default: break;
    }
    // Once the socket is idle, a failed attempt reads as sckError until Close or a new attempt
    // clears the mark.
    return m.failed ? sckError : sckClosed;
  }
  if (m.server && m.server->isListening()) return sckListening;
  return m.failed ? sckError : sckClosed;
}

bool TcpSocket::Listen() {
  Impl& m = *impl_;
  if (m.conn || (m.server && m.server->isListening())) return false;
  if (!m.server) {
    m.server = new QTcpServer(m.context);
    QObject::connect(m.server, &QTcpServer::newConnection, m.context, [&m] {
      while (QTcpSocket* s = m.server->nextPendingConnection()) {
        s->setParent(m.context);
        const int id = m.nextRequest++;
        m.pending[id] = s;
        m.Post([&m, id] {
          if (m.self.ConnectionRequest) m.self.ConnectionRequest(id);
          // A request nobody took is refused.
          auto it = m.pending.find(id);
          // Accept removes the entry of a request it takes, so finding none here means there is
          // nothing to refuse.
          if (it == m.pending.end()) return;
          if (QTcpSocket* left = it->second) {
            left->abort();
            left->deleteLater();
          }
          m.pending.erase(it);
        });
      }
    });
  }
  if (!m.server->listen(QHostAddress::Any, static_cast<quint16>(m.localPort))) {
    m.failed = true;
    return false;
  }
  m.failed = false;
  // With port 0 the system picks the port; it is kept, so a later Listen asks for the same one.
  m.localPort = m.server->serverPort();
  return true;
}

bool TcpSocket::Accept(int requestId) {
  Impl& m = *impl_;
  auto it = m.pending.find(requestId);
  if (it == m.pending.end() || m.conn) return false;
  QPointer<QTcpSocket> s = it->second;
  m.pending.erase(it);
  if (!s) return false;
  if (m.server && m.server->isListening()) m.server->close();
  m.Adopt(s);
  // Bytes the peer sent before the accept are waiting already.
  m.Drain();
  // A peer that left before the accept gave its disconnected signal before Adopt connected the
  // handlers, so Closed is queued here, after the data.
  if (s->state() != QAbstractSocket::ConnectedState) {
    m.Post([&m] {
      if (m.self.Closed) m.self.Closed();
    });
  }
  return true;
}

void TcpSocket::Connect(const std::string& host, int port) {
  Impl& m = *impl_;
  // Drops the old connection, buffer and error mark. Adopt must come before connectToHost so that
  // an early failure is seen.
  Close();
  auto* s = new QTcpSocket(m.context);
  m.Adopt(s);
  s->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
}

bool TcpSocket::SendData(const std::string& bytes) {
  Impl& m = *impl_;
  if (!m.conn || m.conn->state() != QAbstractSocket::ConnectedState) return false;
  if (m.conn->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    return false;
  }
  m.conn->flush();  // sends what the system takes now; the rest goes from the event loop
  return true;
}

std::string TcpSocket::PeekData() const { return impl_->in; }

std::string TcpSocket::GetData(std::size_t n) {
  std::string& in = impl_->in;
  // Asking for 10 with 4 buffered returns those 4.
  const std::size_t take = std::min(n, in.size());
  std::string out = in.substr(0, take);
  in.erase(0, take);
  return out;
}

std::size_t TcpSocket::BytesReceived() const { return impl_->in.size(); }

void TcpSocket::Close() {
  Impl& m = *impl_;
  m.DropConnection();
  if (m.server && m.server->isListening()) m.server->close();
  m.in.clear();
  m.failed = false;
}

}  // namespace kvx::net
