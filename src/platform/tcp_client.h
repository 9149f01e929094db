// SPDX-License-Identifier: GPL-3.0-or-later
// Our TCP client for the IRC link, used from the network thread only: a connect with a
// time-out, then event-driven reads and writes that never block, with optional TLS that
// checks the server's certificate.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/link_error.h"
#include "platform/socket.h"

// Cuts a byte stream into lines at line feeds with a bounded buffer.
//
// A line is kept up to kMaxLine bytes (512 of an IRC message plus the 8,191 of its
// tags). A longer line is truncated to kMaxLine bytes and still delivered when its
// line feed arrives: its head carries the prefix, the command and the target, so the
// dispatcher can still act on it (a long closing line of the server must not vanish),
// and a line within the limit is never cut. The bytes past the limit are dropped as
// they arrive, so a line without a line feed never holds more than kMaxLine bytes,
// well under the 64 KiB that one unterminated line may cost at most.
class LineAssembler {
 public:
  static constexpr std::size_t kMaxLine = 8703;

  void Feed(std::string_view bytes);
  bool HasLine() const { return !ready_.empty(); }
  // The next complete line without its line feed; false when none is complete.
  bool Next(std::string& line);
  // Bytes held now: complete lines not yet taken plus the unterminated tail.
  std::size_t Held() const;
  // The unterminated tail, taken away (what arrived of a line before a close).
  std::string TakePartial();
  void Clear();

 private:
  std::deque<std::string> ready_;
  std::string partial_;
};

class TcpClient {
 public:
  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Certificates in PEM trusted for the next Connect besides the system's roots.
  void SetExtraTrustedPem(std::string pem) { extraPem_ = std::move(pem); }

  // Resolves `host`, connects to the decimal `port` and, with `tls`, makes the TLS
  // handshake and checks the certificate against the trusted roots and the host name.
  // A set `cancel` gives up at the next 100 ms slice. False with `error` on failure.
  bool Connect(const std::string& host, const std::string& port, bool tls, LinkError& error,
               int timeoutMs = 15000, const std::atomic<bool>* cancel = nullptr);

  // Pushes out what waits to be sent, for at most `timeoutMs`; what the socket does not
  // take before then or before `cancel` is set stays buffered. False on an error.
  bool Flush(int timeoutMs, LinkError& error, const std::atomic<bool>* cancel = nullptr);

  // The network thread sleeps in Wait and never blocks elsewhere.
  struct Ready {
    bool readable = false;  // a line is buffered, or the socket has data, its end or an error
    bool writable = false;  // bytes wait to go out and the socket takes more
    bool woken = false;     // `wake` fired
  };
  // Sleeps until the socket is ready, `wake` is readable or `timeoutMs` passed
  // (-1: no limit). The socket is watched for writing only while bytes wait to go out,
  // and for reading only while `read` (a reader that cannot take more leaves the
  // server's bytes in the socket, and TCP holds the server back).
  Ready Wait(sock::Handle wake, int timeoutMs, bool read = true);
  enum class PumpResult { Ok, Closed, Error };
  // Reads without blocking what the socket holds, about `maxBytes` at most; complete
  // lines are then taken with NextLine. Closed and Error come after the data before them.
  PumpResult Pump(std::size_t maxBytes);
  bool NextLine(std::string& line) { return lines_.Next(line); }
  std::string TakePartial() { return lines_.TakePartial(); }
  // Hands `bytes` to the socket without blocking; what it does not take now stays
  // buffered, goes out first, and is pushed on by Flush(0) when Wait says writable.
  bool Write(std::string_view bytes, LinkError& error);
  bool HasUnsent() const { return !out_.empty(); }

  // A plain link that ends before the server said a word may have reached a port that
  // speaks only TLS: its library answers plain text with an alert, a bare close or a
  // reset, as it likes and as the timing falls. Looks at what is left to read and, that
  // failing, asks the port itself with a TLS hello. PlainOnTlsPort when it speaks TLS,
  // `why` otherwise. Call before Close.
  LinkError ExplainEarlyEnd(const LinkError& why, const std::atomic<bool>* cancel = nullptr);

  void Close();
  bool IsConnected() const { return fd_ != sock::kNone; }
  std::size_t BufferedBytes() const { return lines_.Held(); }
  const LinkError& LastError() const { return lastError_; }

 private:
  struct Tls;
  enum class Chunk { Data, None, Closed, Error };
  Chunk ReadChunk();
  bool StartTls(const std::string& host, LinkError& error, int timeoutMs,
                const std::atomic<bool>* cancel);
  bool WriteSome(LinkError& error);  // false on error; may leave bytes in out_
  bool PollFd(short events, int timeoutMs);
  // Whether the last plain link's host and port answer a TLS hello with a TLS record.
  bool PortSpeaksTls(const std::atomic<bool>* cancel) const;

  sock::Handle fd_ = sock::kNone;
  Tls* tls_ = nullptr;
  LineAssembler lines_;
  std::string out_;
  std::string extraPem_;
  std::string host_, port_;  // of the last Connect
  LinkError lastError_;
  bool plainDataSeen_ = false;  // a plain link has received something already
};
