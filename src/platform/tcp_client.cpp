// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tcp_client.h"

#include "platform/openssl_api.h"
#include "platform/root_certificates.h"
#include "platform/tls_reason.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using openssl::Crypto;
using openssl::Ssl;
using Clock = std::chrono::steady_clock;

constexpr int kSliceMs = 100;  // how often a wait looks at its cancel flag
// Bytes asked of one read; Pump's budget is counted in these.
constexpr std::size_t kChunk = 16384;

bool WouldBlock(int err) {
  // EINTR counts too: the caller retries later instead of failing the link.
  return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel && cancel->load();
}

// Clamped at zero once the deadline has passed, so a poll never gets a negative time-out, which
// would mean waiting without limit.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::string ErrnoText(int err) {
  return sock::ErrorText(err);
}

LinkError Failure(LinkErrorKind kind, std::string detail, std::string host = {}) {
  LinkError e;
  e.kind = kind;
  e.detail = std::move(detail);
  e.host = std::move(host);
  return e;
}

// One address of the host: a connect that does not block, waited for until the deadline
// or a cancel. The connected socket, or kNone with `err` saying why.
sock::Handle ConnectAddress(const sock::Address& address, Clock::time_point deadline,
                            const std::atomic<bool>* cancel, int& err) {
  // If Open fails, `err` takes the system's reason and there is no socket to close.
  const sock::Handle fd = sock::Open(address);
  if (fd == sock::kNone) {
    err = sock::LastError();
    return sock::kNone;
  }
  err = sock::StartConnect(fd, address);
  if (err == EINPROGRESS) {
    bool ready = false;
    // Waits in slices of at most kSliceMs, e.g. 250 ms left waits 100, 100 and 50 ms, with the
    // cancel flag checked between them; a deadline already past skips the loop and gives
    // ETIMEDOUT.
    while (!ready && MsLeft(deadline) > 0 && !Cancelled(cancel))
      ready = sock::WaitConnected(fd, std::min(kSliceMs, MsLeft(deadline)));
    // Cancel is tested first, so a cancel that comes with the deadline reports ECANCELED; a ready
    // socket still needs PendingError to tell success from a refusal.
    if (!ready)
      err = Cancelled(cancel) ? ECANCELED : ETIMEDOUT;
    else
      err = sock::PendingError(fd);
  }
  // Any other result, such as an immediate refusal, closes the socket.
  if (err == 0) return fd;
  sock::Close(fd);
  return sock::kNone;
}

LinkError ErrnoFailure(int err) {
  return Failure(KindOfErrno(err), ErrnoText(err));
}

// Takes the oldest queued error and clears the rest; an empty queue is read as the peer closing
// during the handshake.
std::string OpenSslText() {
  unsigned long e = Crypto().ERR_get_error();
  Crypto().ERR_clear_error();
  if (e == 0) return "the connection was closed during the handshake";
  char buf[256];
  Crypto().ERR_error_string_n(e, buf, sizeof buf);
  return buf;
}

// A context that asks for TLS 1.2 or newer and checks the server's certificate against
// the system's roots and the extra ones in `extraPem`; null when OpenSSL cannot make one.
SSL_CTX* NewClientContext(const std::string& extraPem) {
  SSL_CTX* ctx = Ssl().SSL_CTX_new(Ssl().TLS_client_method());
  if (!ctx) return nullptr;
  openssl::SetMinProtoVersion(ctx, TLS1_2_VERSION);
  // A peer that closes without close_notify reads as an ordinary end of stream, not as an error.
  Ssl().SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
  roots::AddSystemRoots(ctx);
  if (!extraPem.empty()) {
    BIO* bio = Crypto().BIO_new_mem_buf(extraPem.data(), static_cast<int>(extraPem.size()));
    X509_STORE* store = Ssl().SSL_CTX_get_cert_store(ctx);
    // Each certificate in the PEM text is added in turn; the loop ends at the first block that
    // does not parse.
    while (X509* cert = Crypto().PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      Crypto().X509_STORE_add_cert(store, cert);
      Crypto().X509_free(cert);
    }
    Crypto().BIO_free(bio);
    Crypto().ERR_clear_error();  // the end of the PEM text reads as an error
  }
  // A verification failure aborts the handshake; no callback overrides it.
  Ssl().SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  return ctx;
}

// A TLS server answers the client's hello at once; a plain IRC port either answers
// with text or waits for a line that never comes. A second tells them apart.
constexpr int kHelloWaitMs = 1000;

// Polls in slices until `waitMs` runs out, then peeks at the first byte without taking it, so
// OpenSSL still reads the whole answer; Classify judges it from that byte. End of stream or a hard
// error gives Closed, nothing at all gives Silent.
tls_reason::HelloAnswer AwaitHelloAnswer(sock::Handle fd, int waitMs,
                                         const std::atomic<bool>* cancel) {
  using tls_reason::HelloAnswer;
  const auto until = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (Cancelled(cancel)) return HelloAnswer::Tls;  // the handshake loop gives up itself
    const int left = MsLeft(until);
    if (sock::PollOne(fd, sock::kIn, std::min(kSliceMs, left))) {
      unsigned char first = 0;
      const long n = sock::Recv(fd, &first, 1, sock::kPeek);
      if (n == 1) return tls_reason::Classify(first);
      if (n < 0 && WouldBlock(sock::LastError())) continue;
      return HelloAnswer::Closed;
    }
    // Tested after the poll, so even a zero time left gets one look at the socket.
    if (left <= 0) return HelloAnswer::Silent;
  }
}

// Only a decimal port from 1 to 65535: a service name would make the settings text
// choose what getaddrinfo looks up.
bool ValidPort(const std::string& port) {
  // More than five characters is refused before stol, which therefore cannot overflow; "65536"
  // passes the digit test and fails the range, while "+80" or " 80" fail the digit test.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const long v = std::stol(port);
  return v >= 1 && v <= 65535;
}

bool IsIpLiteral(const std::string& host) {
  return sock::IsIpLiteral(host);
}

}  // namespace

// ---------------------------------------------------------------- LineAssembler

void LineAssembler::Feed(std::string_view bytes) {
  // Splits on '\n' only, so a '\r' stays at the end of its line. Feeding "PING a\nPI" queues "PING
  // a" and keeps "PI" until a later Feed ends it; an empty line is queued too.
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, lf);
    // min keeps the subtraction from wrapping; once the partial line holds kMaxLine bytes the rest
    // of that line is dropped, but its newline still ends it.
    const std::size_t room = kMaxLine - std::min(kMaxLine, partial_.size());
    partial_.append(piece.substr(0, room));  // bytes past the limit are dropped here
    if (lf == std::string_view::npos) return;
    ready_.push_back(std::move(partial_));
    // Cleared after the move, since a moved-from string's content is not guaranteed.
    partial_.clear();
    bytes.remove_prefix(lf + 1);
  }
}

// Lines come out in the order they arrived; false when none is complete.
bool LineAssembler::Next(std::string& line) {
  if (ready_.empty()) return false;
  line = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

// Bytes held in complete and partial lines, line ends not counted.
std::size_t LineAssembler::Held() const {
  std::size_t n = partial_.size();
  for (const auto& l : ready_) n += l.size();
  return n;
}

// The unterminated tail, e.g. the last text before the server closed; the assembler then starts a
// fresh line.
std::string LineAssembler::TakePartial() {
  std::string tail = std::move(partial_);
  partial_.clear();
  return tail;
}

void LineAssembler::Clear() {
  ready_.clear();
  partial_.clear();
}

// -------------------------------------------------------------------- TcpClient

struct TcpClient::Tls {
  SSL_CTX* ctx = nullptr;
  SSL* ssl = nullptr;
  // Both are owned: the session is freed before the context it was made from.
  ~Tls() {
    if (ssl) Ssl().SSL_free(ssl);
    if (ctx) Ssl().SSL_CTX_free(ctx);
  }
};

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() {
  Close();
}

bool TcpClient::PollFd(short events, int timeoutMs) {
  return sock::PollOne(fd_, events, timeoutMs);
}

// Close first, so a second Connect drops the old link and its buffers. Each resolved address is
// tried in order against one deadline that the TLS handshake shares, so later addresses get only
// what is left; when all fail, the last address's error is reported.
bool TcpClient::Connect(const std::string& host, const std::string& port, bool tls,
                        LinkError& error, int timeoutMs, const std::atomic<bool>* cancel) {
  Close();
  // A write to a socket that the peer has reset must give EPIPE, not end the process
  // (TLS writes go through OpenSSL, which cannot ask the system for that per call).
  sock::IgnoreBrokenPipe();

  // Reset so the first data of this link is checked again for a TLS answer.
  plainDataSeen_ = false;
  host_ = host;
  port_ = port;
  if (host.empty()) {
    error = Failure(LinkErrorKind::BadAddress, "No server given");
    return false;
  }
  if (!ValidPort(port)) {
    error = Failure(LinkErrorKind::BadAddress,
                    "Invalid port \"" + port + "\": expected a number from 1 to 65535");
    return false;
  }
  std::string why;
  const std::vector<sock::Address> found = sock::Resolve(host, port, why);
  if (found.empty()) {
    error = Failure(LinkErrorKind::BadAddress, "Cannot resolve " + host + ": " + why);
    return false;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int whyErr = 0;
  for (const sock::Address& address : found) {
    int err = 0;
    fd_ = ConnectAddress(address, deadline, cancel, err);
    if (fd_ != sock::kNone) break;
    whyErr = err;
    why = ErrnoText(err);
  }
  if (fd_ == sock::kNone) {
    error = Failure(KindOfErrno(whyErr), "Cannot connect to " + host + ":" + port + ": " + why);
    return false;
  }
  // Keep-alive lets the kernel notice a peer that vanished without a word.
  sock::KeepAlive(fd_);
  if (tls && !StartTls(host, error, MsLeft(deadline), cancel)) {
    Close();
    return false;
  }
  // A successful link starts with no stored error.
  lastError_ = {};
  return true;
}

// On failure `tls_` may hold a half-built session; Connect's Close frees it.
bool TcpClient::StartTls(const std::string& host, LinkError& error, int timeoutMs,
                         const std::atomic<bool>* cancel) {
  // OpenSSL is loaded at the first TLS link, on the network thread, not at start-up.
  if (const dynlib::LoadError& missing = openssl::LoadSsl().error) {
    error = Failure(LinkErrorKind::TlsUnavailable, missing.Text(), host);
    return false;
  }
  tls_ = new Tls;
  tls_->ctx = NewClientContext(extraPem_);
  if (!tls_->ctx) {
    error = Failure(LinkErrorKind::TlsUnavailable, OpenSslText(), host);
    return false;
  }
  tls_->ssl = Ssl().SSL_new(tls_->ctx);
  Ssl().SSL_set_fd(tls_->ssl, static_cast<int>(fd_));  // a SOCKET fits, as OpenSSL assumes
  // Partial writes let SSL_write report fewer bytes than asked, which WriteSome erases; a moving
  // buffer is allowed because `out_` may grow and reallocate between retries of the same write.
  openssl::SetMode(tls_->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // An address is checked against the certificate's IP entries and not sent as SNI; a name is sent
  // as SNI and checked against the certificate's host names.
  if (IsIpLiteral(host)) {
    Crypto().X509_VERIFY_PARAM_set1_ip_asc(Ssl().SSL_get0_param(tls_->ssl), host.c_str());
  } else {
    openssl::SetServerName(tls_->ssl, host.c_str());
    Ssl().SSL_set1_host(tls_->ssl, host.c_str());
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool helloSent = false;
  for (;;) {
    // Cleared before each call so SSL_get_error and ERR_peek_error see only this attempt's errors.
    Crypto().ERR_clear_error();
    const int rc = Ssl().SSL_connect(tls_->ssl);
    if (rc == 1) return true;
    const int e = Ssl().SSL_get_error(tls_->ssl, rc);
    if (e == SSL_ERROR_WANT_READ && !helloSent) {
      // The hello is out: see what comes back before waiting the whole time-out.
      helloSent = true;
      const auto answer = AwaitHelloAnswer(fd_, std::min(kHelloWaitMs, MsLeft(deadline)), cancel);
      // Plain text or silence means a plain port; Tls and Closed go on, and the handshake then
      // ends by itself.
      if (answer == tls_reason::HelloAnswer::Plain || answer == tls_reason::HelloAnswer::Silent) {
        error = Failure(LinkErrorKind::TlsOnPlainPort, {}, host);
        error.silent = answer == tls_reason::HelloAnswer::Silent;
        return false;
      }
      continue;
    }
    // Otherwise wait up to one slice for the direction OpenSSL asked for, then try again.
    if ((e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) && MsLeft(deadline) > 0 &&
        !Cancelled(cancel)) {
      PollFd(e == SSL_ERROR_WANT_READ ? sock::kIn : sock::kOut,
             std::min(kSliceMs, MsLeft(deadline)));
      continue;
    }
    // The certificate check is looked at first, so a refused certificate is reported as such
    // however the handshake failed.
    const long verify = Ssl().SSL_get_verify_result(tls_->ssl);
    if (verify != X509_V_OK) {
      error = Failure(LinkErrorKind::CertificateRefused,
                      Crypto().X509_verify_cert_error_string(verify), host);
      error.certificate = tls_reason::ProblemOf(verify);
    } else if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
      error = Failure(LinkErrorKind::TlsTimedOut, {}, host);
    } else if (const unsigned long code = Crypto().ERR_peek_error();
               ERR_GET_LIB(code) == ERR_LIB_SSL &&
               (ERR_GET_REASON(code) == SSL_R_WRONG_VERSION_NUMBER ||
                ERR_GET_REASON(code) == SSL_R_HTTP_REQUEST)) {
      // Text came back, even before the hello was out (a server that greets first).
      error = Failure(LinkErrorKind::TlsOnPlainPort, {}, host);
    } else {
      error = Failure(LinkErrorKind::TlsFailed, OpenSslText(), host);
    }
    Crypto().ERR_clear_error();
    return false;
  }
}

// Only a plain link that ended before any data came, with a close, reset or broken link, is looked
// at again: first bytes that look like TLS, or a fresh probe that finds TLS, turn it into
// PlainOnTlsPort; any other error is returned as given.
LinkError TcpClient::ExplainEarlyEnd(const LinkError& why, const std::atomic<bool>* cancel) {
  const bool early = !tls_ && !plainDataSeen_ && fd_ != sock::kNone;
  const bool bare = why.kind == LinkErrorKind::ClosedByServer || why.kind == LinkErrorKind::Reset ||
                    why.kind == LinkErrorKind::Broken;
  if (!early || !bare) return why;
  char head[3];
  const long n = sock::Recv(fd_, head, sizeof head, sock::kPeek);  // the socket never blocks
  const bool alert =
      n > 0 && tls_reason::LooksLikeTls(std::string_view(head, static_cast<std::size_t>(n)));
  if (alert || PortSpeaksTls(cancel)) return Failure(LinkErrorKind::PlainOnTlsPort, {});
  return why;
}

// Builds a client hello with memory BIOs, opens a second plain link to the same host and port,
// sends it and peeks at three bytes of the answer. Connect, flush and the wait for an answer each
// get up to three seconds; any failure gives false.
bool TcpClient::PortSpeaksTls(const std::atomic<bool>* cancel) const {
  constexpr int kProbeMs = 3000;
  // The hello is made in memory and sent by hand, so that OpenSSL never reads the
  // answer: its first bytes stay in the socket to be looked at.
  if (openssl::LoadSsl().error) return false;
  // Its destructor frees the session and context, with both BIOs, on every return.
  Tls hello;
  hello.ctx = Ssl().SSL_CTX_new(Ssl().TLS_client_method());
  if (!hello.ctx) return false;
  hello.ssl = Ssl().SSL_new(hello.ctx);
  if (!hello.ssl) return false;
  BIO* in = Crypto().BIO_new(Crypto().BIO_s_mem());
  BIO* out = Crypto().BIO_new(Crypto().BIO_s_mem());
  Ssl().SSL_set_bio(hello.ssl, in, out);  // the session owns both from here
  if (!IsIpLiteral(host_)) openssl::SetServerName(hello.ssl, host_.c_str());
  Ssl().SSL_connect(hello.ssl);  // writes the hello into `out` and waits for an answer
  Crypto().ERR_clear_error();
  char* bytes = nullptr;
  const long size = openssl::MemData(out, &bytes);
  if (size <= 0) return false;
  TcpClient probe;
  LinkError error;
  if (!probe.Connect(host_, port_, false, error, kProbeMs, cancel) ||
      !probe.Write(std::string_view(bytes, static_cast<std::size_t>(size)), error) ||
      !probe.Flush(kProbeMs, error, cancel))
    return false;
  const auto until = Clock::now() + std::chrono::milliseconds(kProbeMs);
  while (MsLeft(until) > 0 && !Cancelled(cancel)) {
    if (!probe.PollFd(sock::kIn, std::min(kSliceMs, MsLeft(until)))) continue;
    unsigned char head[3];
    const long n = sock::Recv(probe.fd_, head, sizeof head, sock::kPeek);
    // A handshake record or an alert, version 3.x: the port speaks TLS.
    if (n == sizeof head) return (head[0] == 21 || head[0] == 22) && head[1] == 3 && head[2] <= 4;
    if (n == 0 || (n < 0 && !WouldBlock(sock::LastError()))) return false;
    // Fewer than three bytes so far: wait briefly and peek again.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the rest is near
  }
  return false;
}

// Also drops queued lines and unsent bytes, so output must be flushed before Close to reach the
// server.
void TcpClient::Close() {
  if (tls_) {
    // One try at close_notify: the socket is non-blocking.
    if (tls_->ssl) Ssl().SSL_shutdown(tls_->ssl);
    Crypto().ERR_clear_error();
    delete tls_;
    tls_ = nullptr;
  }
  sock::Close(fd_);
  fd_ = sock::kNone;
  lines_.Clear();
  out_.clear();
}

// Reads at most kChunk bytes and feeds them to the line assembler; the result tells Pump whether
// to go on, and errors are stored in lastError_.
TcpClient::Chunk TcpClient::ReadChunk() {
  char buf[kChunk];
  if (tls_) {
    Crypto().ERR_clear_error();
    const int n = Ssl().SSL_read(tls_->ssl, buf, sizeof buf);
    if (n > 0) {
      lines_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
      return Chunk::Data;
    }
    switch (Ssl().SSL_get_error(tls_->ssl, n)) {
      case SSL_ERROR_WANT_READ:
      case SSL_ERROR_WANT_WRITE:
        return Chunk::None;
      case SSL_ERROR_ZERO_RETURN:
        return Chunk::Closed;
      case SSL_ERROR_SYSCALL:
        // With no usable system error the failure is reported as a reset.
        if (const int err = sock::LastError(); err != 0 && !WouldBlock(err))
          lastError_ = ErrnoFailure(err);
        else
          lastError_ = Failure(LinkErrorKind::Reset, "the connection was reset");
        return Chunk::Error;
      default:
        lastError_ = Failure(LinkErrorKind::TlsFailed, OpenSslText());
        return Chunk::Error;
    }
  }
  const long n = sock::Recv(fd_, buf, sizeof buf);
  if (n > 0) {
    // A TLS port answers the plain login lines with a TLS alert: say so.
    if (!plainDataSeen_ &&
        tls_reason::LooksLikeTls(std::string_view(buf, static_cast<std::size_t>(n)))) {
      lastError_ = Failure(LinkErrorKind::PlainOnTlsPort, {});
      return Chunk::Error;
    }
    plainDataSeen_ = true;
    lines_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
    return Chunk::Data;
  }
  if (n == 0) return Chunk::Closed;
  const int err = sock::LastError();
  if (WouldBlock(err)) return Chunk::None;
  lastError_ = ErrnoFailure(err);
  return Chunk::Error;
}

// Assembled lines or bytes held decrypted inside OpenSSL cannot show in a poll of the socket, so
// their presence makes the wait zero. The socket is watched for writing only while output is
// queued, and through kNone for nothing when no event is wanted.
TcpClient::Ready TcpClient::Wait(sock::Handle wake, int timeoutMs, bool read) {
  Ready r;
  const bool buffered = lines_.HasLine() || (tls_ && Ssl().SSL_pending(tls_->ssl) > 0);
  if (read && buffered) timeoutMs = 0;
  const short events = static_cast<short>((read ? sock::kIn : 0) | (out_.empty() ? 0 : sock::kOut));
  sock::PollSlot p[2] = {{events ? fd_ : sock::kNone, events, 0}, {wake, sock::kIn, 0}};
  const int rc = sock::Poll(p, 2, timeoutMs);
  // Readable also on an error or hang-up, so the caller's next read meets and reports it.
  r.readable =
      read &&
      (buffered || lines_.HasLine() || (tls_ && Ssl().SSL_pending(tls_->ssl) > 0) ||
       (rc > 0 && (p[0].revents & (sock::kIn | sock::kError | sock::kHangUp | sock::kInvalid))));
  r.writable = rc > 0 && (p[0].revents & sock::kOut);
  r.woken = rc > 0 && (p[1].revents & sock::kIn);
  return r;
}

// Reads until the socket would block, closes or fails, or the budget is spent: maxBytes 40000
// allows turns 0, 1 and 2, at most three chunks; maxBytes 0 reads nothing and returns Ok.
TcpClient::PumpResult TcpClient::Pump(std::size_t maxBytes) {
  if (fd_ == sock::kNone) {
    lastError_ = Failure(LinkErrorKind::Other, "not connected");
    return PumpResult::Error;
  }
  for (std::size_t turns = 0; turns * kChunk < maxBytes; ++turns) {
    switch (ReadChunk()) {
      case Chunk::Data:
        break;
      case Chunk::None:
        return PumpResult::Ok;
      case Chunk::Closed:
        return PumpResult::Closed;
      case Chunk::Error:
        return PumpResult::Error;
    }
  }
  return PumpResult::Ok;
}

// The zero time-out makes Flush write once and return; what is left stays in `out_` for a later
// Flush or a writable Wait.
bool TcpClient::Write(std::string_view bytes, LinkError& error) {
  out_.append(bytes);
  return Flush(0, error);
}

// One write attempt: true whether bytes went out or the socket would block, false only on a hard
// error.
bool TcpClient::WriteSome(LinkError& error) {
  if (tls_) {
    Crypto().ERR_clear_error();
    const int n = Ssl().SSL_write(tls_->ssl, out_.data(), static_cast<int>(out_.size()));
    if (n > 0) {
      out_.erase(0, static_cast<std::size_t>(n));
      return true;
    }
    const int e = Ssl().SSL_get_error(tls_->ssl, n);
    // WANT_READ too: the write goes on once the session has read what it needs.
    if (e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ) return true;
    const int err = e == SSL_ERROR_SYSCALL ? sock::LastError() : 0;
    error = err ? ErrnoFailure(err) : Failure(LinkErrorKind::TlsFailed, OpenSslText());
    return false;
  }
  const long n = sock::Send(fd_, out_.data(), out_.size());
  if (n >= 0) {
    out_.erase(0, static_cast<std::size_t>(n));
    return true;
  }
  const int err = sock::LastError();
  if (WouldBlock(err)) return true;
  error = ErrnoFailure(err);
  return false;
}

// A time-out or cancel is not an error: true is returned with unsent bytes still queued. A write
// error is also stored in lastError_.
bool TcpClient::Flush(int timeoutMs, LinkError& error, const std::atomic<bool>* cancel) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!out_.empty()) {
    if (fd_ == sock::kNone) {
      error = Failure(LinkErrorKind::Other, "not connected");
      return false;
    }
    if (!WriteSome(error)) {
      lastError_ = error;
      return false;
    }
    if (out_.empty() || MsLeft(deadline) <= 0 || Cancelled(cancel)) break;
    // The poll's result is not needed: the next pass simply tries the write again.
    PollFd(sock::kOut, std::min(kSliceMs, MsLeft(deadline)));
  }
  return true;
}
