// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "logic/irc/link_error_words.h"
#include "loopback_peer.h"
#include "platform/cp1251.h"
#include "platform/tcp_client.h"

namespace {

std::vector<std::string> Drain(LineAssembler& a) {
  std::vector<std::string> out;
  for (std::string line; a.Next(line);) out.push_back(line);
  return out;
}

// Reads the next line as the network thread does: sleeps in Wait, then pumps the socket.
// Ok with a line; Closed or Error as the link ended (Error also when no line came within
// `timeoutMs`, which only a hung peer takes).
TcpClient::PumpResult NextLine(TcpClient& c, std::string& line, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!c.NextLine(line)) {
    if (std::chrono::steady_clock::now() >= end) return TcpClient::PumpResult::Error;
    if (!c.Wait(-1, 100).readable) continue;
    const TcpClient::PumpResult r = c.Pump(1 << 16);
    if (c.NextLine(line)) break;
    if (r != TcpClient::PumpResult::Ok) return r;
  }
  return TcpClient::PumpResult::Ok;
}

bool Send(TcpClient& c, std::string_view bytes, LinkError& error) {
  return c.Write(bytes, error) && c.Flush(5000, error);
}

}  // namespace

TEST(LineAssembler, SplitsAtLineFeedsAcrossPieces) {
  LineAssembler a;
  a.Feed("ab");
  EXPECT_FALSE(a.HasLine());
  a.Feed("c\r\nd");
  a.Feed("\n\n");
  EXPECT_EQ(Drain(a), (std::vector<std::string>{"abc\r", "d", ""}));
}

TEST(LineAssembler, KeepsLinesUpToTheLimitAndCutsLongerOnes) {
  const std::size_t max = LineAssembler::kMaxLine;
  LineAssembler a;
  a.Feed(std::string(max, 'a') + "\n" + std::string(max + 1, 'b') + "\n");
  EXPECT_EQ(Drain(a), (std::vector<std::string>{std::string(max, 'a'), std::string(max, 'b')}));

  // A megabyte without a line feed, in the pieces a socket hands over: the memory
  // held stays at the limit, and the next line is whole.
  for (int i = 0; i < 64; ++i) {
    a.Feed(std::string(16384, 'x'));
    ASSERT_LE(a.Held(), max);
  }
  a.Feed("\nPING :ok\n");
  EXPECT_EQ(Drain(a), (std::vector<std::string>{std::string(max, 'x'), "PING :ok"}));
}

TEST(TcpClient, RefusesAPortThatIsNotANumber) {
  for (const char* port : {"", "0", "65536", "irc", "66a7", "123456"}) {
    TcpClient c;
    LinkError error;
    EXPECT_FALSE(c.Connect("127.0.0.1", port, false, error)) << port;
    EXPECT_EQ(error.kind, LinkErrorKind::BadAddress) << port;
    EXPECT_NE(error.detail.find("Invalid port"), std::string::npos) << port << ": " << error.detail;
    EXPECT_FALSE(c.IsConnected());
  }
}

namespace {

// A self-signed certificate for the IP address 127.0.0.1, made fresh for the test.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  std::string pem;

  SelfSigned() {
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("mafia test"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    X509_sign(cert, key, EVP_sha256());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    pem.assign(data, static_cast<std::size_t>(len));
    BIO_free(bio);
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

// Serves one TLS connection: says "hello" and returns the first line it gets back.
class TlsPeer {
 public:
  explicit TlsPeer(const SelfSigned& id) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, id.cert);
    SSL_CTX_use_PrivateKey(ctx_, id.key);
    thread_ = std::thread([this] {
      if (!peer_.Accept()) return;
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, peer_.Fd());
      if (SSL_accept(ssl) == 1) {
        SSL_write(ssl, "hello\r\n", 7);
        char buf[256];
        for (int n;
             got_.find('\n') == std::string::npos && (n = SSL_read(ssl, buf, sizeof buf)) > 0;)
          got_.append(buf, static_cast<std::size_t>(n));
      }
      SSL_free(ssl);
      peer_.Drop();
    });
  }
  ~TlsPeer() {
    if (thread_.joinable()) thread_.join();
    SSL_CTX_free(ctx_);
  }
  std::string Port() const { return peer_.Port(); }
  std::string Received() {
    thread_.join();
    return got_;
  }

 private:
  LoopbackPeer peer_;
  SSL_CTX* ctx_ = nullptr;
  std::string got_;
  std::thread thread_;
};

}  // namespace

TEST(TcpClient, TlsChecksTheCertificateAndTheName) {
  ::signal(SIGPIPE, SIG_IGN);
  const SelfSigned id;
  struct Case {
    const char* what;
    const char* host;
    bool trusted;
    const char* refusal;  // part of the error text, or null when the link must come up
  };
  const Case cases[] = {
      {"a certificate no one vouches for", "127.0.0.1", false,
       "Сертификат сервера отклонён: подписан самим сервером. Сервер 127.0.0.1 (self-signed"},
      {"trusted, for the address we dialled", "127.0.0.1", true, nullptr},
      {"trusted, but made out to another name", "localhost", true,
       "Сертификат сервера отклонён: выдан на другое имя. Сервер localhost ("},
  };
  for (const auto& c : cases) {
    TlsPeer peer(id);
    TcpClient client;
    if (c.trusted) client.SetExtraTrustedPem(id.pem);
    LinkError error;
    const bool ok = client.Connect(c.host, peer.Port(), true, error, 5000);
    if (c.refusal) {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_FALSE(client.IsConnected()) << c.what;
      EXPECT_EQ(error.kind, LinkErrorKind::CertificateRefused) << c.what;
      const std::string text = LinkErrorText(error);
      EXPECT_EQ(text.rfind(cp1251::FromUtf8(c.refusal), 0), 0u)
          << c.what << ": " << cp1251::ToUtf8(text);
      continue;
    }
    ASSERT_TRUE(ok) << c.what << ": " << error.detail;
    std::string line;
    EXPECT_EQ(NextLine(client, line), TcpClient::PumpResult::Ok);
    EXPECT_EQ(line, "hello\r");
    EXPECT_TRUE(Send(client, "PONG :hello\n", error)) << error.detail;
    EXPECT_EQ(peer.Received(), "PONG :hello\n");
  }
}

// TLS against a plain IRC port: told within the first second after the hello, not after
// the whole time-out, whether the server answers with text or waits for a line.
TEST(TcpClient, TlsToAPlainPortIsToldApartAtOnce) {
  ::signal(SIGPIPE, SIG_IGN);
  struct Case {
    const char* greeting;  // what the plain server says at connect, if anything
    const char* error;
  };
  const Case cases[] = {
      {"",
       "Этот порт не поддерживает TLS. Сервер 127.0.0.1 не ответил на приветствие TLS за секунду"},
      {":irc NOTICE * :*** Looking up your hostname...\r\n",
       "Этот порт не поддерживает TLS. Сервер 127.0.0.1 ответил без TLS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greeting);
    LoopbackPeer peer;
    std::thread server([&] {
      if (!peer.Accept()) return;
      peer.Send(c.greeting);
      peer.Read(1, 3000);  // until the client gives up
    });
    TcpClient client;
    LinkError error;
    EXPECT_FALSE(client.Connect("127.0.0.1", peer.Port(), true, error, 15000));
    EXPECT_EQ(error.kind, LinkErrorKind::TlsOnPlainPort);
    const std::string text = LinkErrorText(error);
    EXPECT_EQ(text.rfind(cp1251::FromUtf8(c.error), 0), 0u) << cp1251::ToUtf8(text);
    EXPECT_FALSE(client.IsConnected());
    server.join();
  }
}

// A plain link to a TLS port, whatever the port's TLS library does with the plain login
// lines: GnuTLS (InspIRCd) answers with an "unexpected message" alert, OpenSSL closes
// without a word, and a server that closes with the client's lines unread resets the
// link. The client tells each apart from a plain server that closes without a word.
TEST(TcpClient, APlainLinkToATlsPortIsToldApartWhateverItsLibraryDoes) {
  ::signal(SIGPIPE, SIG_IGN);
  enum class End { Alert, Close, Reset, PlainClose };
  struct Case {
    const char* name;
    End end;
    LinkErrorKind kind;
  };
  const Case cases[] = {
      {"alert", End::Alert, LinkErrorKind::PlainOnTlsPort},
      {"close", End::Close, LinkErrorKind::PlainOnTlsPort},
      {"reset", End::Reset, LinkErrorKind::PlainOnTlsPort},
      {"a plain server closing", End::PlainClose, LinkErrorKind::ClosedByServer},
  };
  const SelfSigned id;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackPeer peer;
    std::thread server([&] {
      if (!peer.Accept()) return;
      peer.Read(1, 3000);
      if (c.end == End::Alert) peer.Send(std::string("\x15\x03\x03\x00\x02\x02\x0a", 7));
      if (c.end == End::Reset) sock::SetResetOnClose(peer.Fd());
      peer.Drop();
      // The client may ask the port again with a TLS hello: a TLS port answers it.
      if (!peer.Accept(c.end == End::Alert ? 300 : 5000)) return;
      if (c.end == End::PlainClose) return peer.Drop();
      SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
      SSL_CTX_use_certificate(ctx, id.cert);
      SSL_CTX_use_PrivateKey(ctx, id.key);
      SSL* ssl = SSL_new(ctx);
      SSL_set_fd(ssl, peer.Fd());
      SSL_accept(ssl);  // ends when the client goes
      SSL_free(ssl);
      SSL_CTX_free(ctx);
      peer.Drop();
    });
    TcpClient client;
    LinkError error;
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port(), false, error, 5000)) << error.detail;
    ASSERT_TRUE(Send(client, "NICK Dasha\r\nUSER veskuser x y :Dasha\r\n", error)) << error.detail;
    std::string line;
    const TcpClient::PumpResult r = NextLine(client, line, 30000);
    ASSERT_NE(r, TcpClient::PumpResult::Ok) << line;
    error = r == TcpClient::PumpResult::Closed
                ? LinkError{LinkErrorKind::ClosedByServer, "closed", {}}
                : client.LastError();
    EXPECT_EQ(client.ExplainEarlyEnd(error).kind, c.kind);
    client.Close();
    server.join();
  }
  EXPECT_EQ(LinkErrorText({LinkErrorKind::PlainOnTlsPort, {}, {}}),
            cp1251::FromUtf8("Сервер ответил по TLS. Этот порт работает только "
                             "с TLS: включите TLS в настройках."));
}
