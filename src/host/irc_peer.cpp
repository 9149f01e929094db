// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/irc_peer.h"

#include <QHostAddress>
#include <cstdio>
#include <cstdlib>
#include <utility>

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
    if (endReason_.empty()) endReason_ = "the server closed the connection";
    ForgetLink();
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
  ForgetLink();
  endReason_.clear();
  socket_->connectToHost(QString::fromStdString(server_), static_cast<quint16>(port_));
}

void IrcPeer::Write(const QByteArray& bytes) {
  if (kTrace)
    std::fprintf(stderr, "%s >>> %.*s", nick_.c_str(), static_cast<int>(bytes.size()),
                 bytes.constData());
  socket_->write(bytes);
  if (registered_) written_ += bytes.size();
}

void IrcPeer::Send(std::string_view line) {
  if (socket_->state() != QAbstractSocket::ConnectedState) return;
  QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
  bytes.append("\r\n");
  // The registration's lines go at once: before the welcome the server answers no PING.
  if (!registered_) return Write(bytes);
  queuedBytes_ += bytes.size();
  waiting_.push_back(std::move(bytes));
  // What is sent in one turn of the loop goes out as one burst behind one PING.
  if (!std::exchange(pumpPosted_, true))
    QTimer::singleShot(0, &context_, [this] {
      pumpPosted_ = false;
      Pump();
    });
}

void IrcPeer::Pump() {
  if (!registered_) return;
  const int64_t before = written_;
  while (!waiting_.empty()) {
    const QByteArray& next = waiting_.front();
    if (written_ > answered_ && written_ - answered_ + next.size() > kWindow) break;
    queuedBytes_ -= next.size();
    Write(next);
    waiting_.pop_front();
  }
  if (written_ == before) return;
  const uint64_t token = nextToken_++;
  Write("PING :mafia-pace-" + QByteArray::number(static_cast<qulonglong>(token)) + "\r\n");
  marks_.push_back({token, written_});
}

void IrcPeer::AfterSent(std::function<void()> done) {
  if (!registered_) return;  // nothing sent now reaches anyone
  const int64_t at = written_ + queuedBytes_;
  if (at <= answered_) return done();
  waiters_.push_back({at, std::move(done)});
}

void IrcPeer::Confirmed(uint64_t token) {
  while (!marks_.empty() && marks_.front().Token <= token) {
    answered_ = marks_.front().At;
    marks_.pop_front();
  }
  Pump();
  // The callers may send, and so move the counts: each is taken off the list first.
  while (!waiters_.empty() && waiters_.front().At <= answered_) {
    auto done = std::move(waiters_.front().Done);
    waiters_.pop_front();
    done();
  }
}

void IrcPeer::ForgetLink() {
  waiting_.clear();
  marks_.clear();
  waiters_.clear();
  written_ = answered_ = queuedBytes_ = 0;
}

void IrcPeer::Close(std::string_view quitMessage) {
  closing_ = true;
  retry_.stop();
  if (socket_->state() == QAbstractSocket::ConnectedState) {
    // Lines still waiting for the server go first, the QUIT last: the table is closing.
    while (!waiting_.empty()) {
      Write(waiting_.front());
      waiting_.pop_front();
    }
    Write("QUIT :" + QByteArray(quitMessage.data(), static_cast<qsizetype>(quitMessage.size())) +
          "\r\n");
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
    // At once, ahead of any waiting line: a late answer costs the link.
    Write("PONG " + QByteArray(line.data() + 5, static_cast<qsizetype>(line.size() - 5)) + "\r\n");
    return;
  }
  if (line.substr(0, 6) == "ERROR ") endReason_ = std::string(line.substr(6));
  const IrcLine l = SplitLine(line);
  if (l.Command == "PONG") {
    constexpr std::string_view kOurs = "mafia-pace-";
    // ":server PONG server :token", or "PONG :token" from a server that names none.
    const std::string& token = l.Trailing.rfind(kOurs, 0) == 0 ? l.Trailing : l.Param;
    if (token.rfind(kOurs, 0) == 0)
      Confirmed(std::strtoull(token.c_str() + kOurs.size(), nullptr, 10));
    return;
  }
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
