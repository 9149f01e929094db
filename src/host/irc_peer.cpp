#include "host/irc_peer.h"

#include <QHostAddress>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {
// A line longer than this without a line feed is cut: no peer grows the buffer unbounded.
constexpr qsizetype kMaxLine = 8192;
// MAFIA_HOST_TRACE=1 prints every line in and out on standard error.
const bool kTrace = std::getenv("MAFIA_HOST_TRACE") != nullptr;
}  // namespace

IrcPeer::IrcPeer(std::string server, int port, std::string nick, Hooks hooks, int reconnectMs)
    : server_(std::move(server)),
      port_(port),
      nick_(std::move(nick)),
      hooks_(std::move(hooks)),
      reconnectMs_(reconnectMs),
      socket_(std::make_unique<QTcpSocket>()) {
  retry_.setSingleShot(true);
  QObject::connect(&retry_, &QTimer::timeout, [this] { Open(); });
  QObject::connect(socket_.get(), &QTcpSocket::connected, [this] {
    Send("NICK " + nick_);
    Send("USER " + nick_ + " 0 * :" + nick_);
  });
  QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { OnData(); });
  QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] {
    const bool wasUp = registered_;
    registered_ = false;
    buffer_.clear();
    if (closing_) return;
    if (wasUp && hooks_.Lost) hooks_.Lost();
    retry_.start(reconnectMs_);
  });
  QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
    if (closing_ || socket_->state() == QAbstractSocket::ConnectedState) return;
    if (!retry_.isActive()) retry_.start(reconnectMs_);
  });
}

IrcPeer::~IrcPeer() {
  closing_ = true;
  socket_->abort();
}

void IrcPeer::Open() {
  if (closing_) return;
  socket_->abort();
  socket_->connectToHost(QString::fromStdString(server_), static_cast<quint16>(port_));
}

void IrcPeer::Send(std::string_view line) {
  if (socket_->state() != QAbstractSocket::ConnectedState) return;
  QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
  bytes.append("\r\n");
  if (kTrace)
    std::fprintf(stderr, "%s >>> %.*s", nick_.c_str(), static_cast<int>(bytes.size()),
                 bytes.constData());
  socket_->write(bytes);
}

void IrcPeer::Close(std::string_view quitMessage) {
  closing_ = true;
  retry_.stop();
  if (socket_->state() == QAbstractSocket::ConnectedState) {
    Send("QUIT :" + std::string(quitMessage));
    socket_->flush();
    socket_->disconnectFromHost();
  }
}

void IrcPeer::OnData() {
  buffer_.append(socket_->readAll());
  for (;;) {
    const qsizetype end = buffer_.indexOf('\n');
    if (end < 0) {
      if (buffer_.size() > kMaxLine) buffer_.clear();
      return;
    }
    QByteArray line = buffer_.left(end);
    buffer_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    OnLine(
        std::string_view(line.constData(), static_cast<size_t>(line.size())).substr(0, kMaxLine));
  }
}

void IrcPeer::OnLine(std::string_view line) {
  if (kTrace)
    std::fprintf(stderr, "%s <<< %.*s\n", nick_.c_str(), static_cast<int>(line.size()),
                 line.data());
  if (line.substr(0, 5) == "PING ") {
    Send("PONG " + std::string(line.substr(5)));
    return;
  }
  const IrcLine l = SplitLine(line);
  if (l.Command == "001") {
    registered_ = true;
    if (hooks_.Registered) hooks_.Registered();
    return;
  }
  if (l.Command == "433" && !registered_) {
    // The nickname is still held, by a link of ours that the server has not yet timed
    // out or by someone else: try again shortly under the same name.
    socket_->abort();
    retry_.start(reconnectMs_ * 3);
    return;
  }
  if (hooks_.Line) hooks_.Line(l);
}

}  // namespace host
