#include "platform/tls_reason.h"

#include <openssl/x509_vfy.h>

#include "platform/cp1251.h"

namespace tls_reason {

namespace {

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// The certificate problems a player meets, in words; others keep OpenSSL's text only.
std::string_view CertificateProblem(long code) {
  switch (code) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return "подписан самим сервером"_cp;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return "выдан неизвестным центром"_cp;
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return "срок его действия истёк"_cp;
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return "он ещё не действует"_cp;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return "выдан на другое имя"_cp;
    case X509_V_ERR_CERT_REVOKED:
      return "отозван"_cp;
    default:
      return "не прошёл проверку"_cp;
  }
}

}  // namespace

HelloAnswer Classify(unsigned char firstByte) {
  return firstByte >= 20 && firstByte <= 23 ? HelloAnswer::Tls : HelloAnswer::Plain;
}

bool LooksLikeTls(std::string_view bytes) {
  // A record: type 21 (alert) or 22 (handshake), then version 3.x.
  return bytes.size() >= 3 && (bytes[0] == 21 || bytes[0] == 22) && bytes[1] == 3 &&
         static_cast<unsigned char>(bytes[2]) <= 4;
}

std::string Unavailable(std::string_view detail) {
  return Cat({"TLS недоступен на этом компьютере. ("_cp, detail, ")"});
}

std::string NotTlsPort(std::string_view host, HelloAnswer answer) {
  const std::string_view how = answer == HelloAnswer::Plain
                                   ? "ответил без TLS"_cp
                                   : "не ответил на приветствие TLS за секунду"_cp;
  return Cat({"Этот порт не поддерживает TLS. Сервер "_cp, host, " "_cp, how,
              ": выключите TLS или укажите порт TLS в настройках."_cp});
}

std::string CertificateRefused(std::string_view host, long verifyCode, std::string_view detail) {
  return Cat({"Сертификат сервера отклонён: "_cp, CertificateProblem(verifyCode), ". Сервер "_cp,
              host, " ("_cp, detail, ")"});
}

std::string TimedOut(std::string_view host) {
  return Cat({"Согласование TLS не завершилось вовремя. Сервер "_cp, host,
              " не закончил его за отведённое время."_cp});
}

std::string HandshakeFailed(std::string_view host, std::string_view detail) {
  return Cat({"Согласование TLS не удалось. Сервер "_cp, host, " ("_cp, detail, ")"});
}

std::string TlsOnPlainLink() {
  return std::string(
      "Сервер ответил по TLS. Этот порт работает только с TLS: включите TLS в настройках."_cp);
}

std::string_view Short(std::string_view reason) {
  const size_t stop = reason.find(". ");
  return stop == std::string_view::npos ? reason : reason.substr(0, stop + 1);
}

}  // namespace tls_reason
