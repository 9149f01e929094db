// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/link_error_words.h"

#include <initializer_list>

#include "platform/cp1251.h"

namespace {

// Joins the parts in order into one string, so each sentence is built in one expression from
// literals and the error's fields.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// The certificate problems a player meets, in words; others keep OpenSSL's text only.
std::string_view ProblemWords(CertificateProblem problem) {
  // CertificateProblem::Other falls through to the general wording after the switch, as does any
  // value the switch does not list.
  switch (problem) {
    case CertificateProblem::SelfSigned:
      return "подписан самим сервером"_cp;
    case CertificateProblem::UnknownIssuer:
      return "выдан неизвестным центром"_cp;
    case CertificateProblem::Expired:
      return "срок его действия истёк"_cp;
    case CertificateProblem::NotYetValid:
      return "он ещё не действует"_cp;
    case CertificateProblem::OtherName:
      return "выдан на другое имя"_cp;
    case CertificateProblem::Revoked:
      return "отозван"_cp;
    case CertificateProblem::Other:
      break;
  }
  return "не прошёл проверку"_cp;
}

// What happened to a link that ended, in a few words.
std::string_view EndedWords(LinkErrorKind kind) {
  // All six TLS kinds share one phrase; None, BadAddress and Other get the general phrase after
  // the switch, as does any unlisted value.
  switch (kind) {
    case LinkErrorKind::ClosedByServer:
      return "сервер закрыл соединение"_cp;
    case LinkErrorKind::Reset:
      return "сервер сбросил соединение"_cp;
    case LinkErrorKind::Broken:
      return "соединение оборвалось"_cp;
    case LinkErrorKind::TimedOut:
      return "сервер не отвечает"_cp;
    case LinkErrorKind::Unreachable:
      return "сеть недоступна"_cp;
    case LinkErrorKind::Refused:
      return "сервер не принимает соединения"_cp;
    case LinkErrorKind::TlsUnavailable:
    case LinkErrorKind::CertificateRefused:
    case LinkErrorKind::TlsOnPlainPort:
    case LinkErrorKind::PlainOnTlsPort:
    case LinkErrorKind::TlsTimedOut:
    case LinkErrorKind::TlsFailed:
      return "ошибка защищённого соединения (TLS)"_cp;
    case LinkErrorKind::None:
    case LinkErrorKind::BadAddress:
    case LinkErrorKind::Other:
      break;
  }
  return "связь потеряна"_cp;
}

}  // namespace

std::string LinkErrorText(const LinkError& e) {
  const std::string_view host = e.host;
  switch (e.kind) {
    case LinkErrorKind::TlsUnavailable:
      return Cat({"TLS недоступен на этом компьютере. ("_cp, e.detail, ")"});
    case LinkErrorKind::CertificateRefused:
      return Cat({"Сертификат сервера отклонён: "_cp, ProblemWords(e.certificate), ". Сервер "_cp,
                  host, " ("_cp, e.detail, ")"});
    // The middle of the sentence depends on e.silent: whether the server said nothing to the TLS
    // greeting or answered in plain text.
    case LinkErrorKind::TlsOnPlainPort:
      return Cat({"Этот порт не поддерживает TLS. Сервер "_cp, host, " "_cp,
                  e.silent ? "не ответил на приветствие TLS за секунду"_cp : "ответил без TLS"_cp,
                  ": выключите TLS или укажите порт TLS в настройках."_cp});
    case LinkErrorKind::PlainOnTlsPort:
      return std::string(
          "Сервер ответил по TLS. Этот порт работает только с TLS: включите TLS в настройках."_cp);
    case LinkErrorKind::TlsTimedOut:
      return Cat({"Согласование TLS не завершилось вовремя. Сервер "_cp, host,
                  " не закончил его за отведённое время."_cp});
    case LinkErrorKind::TlsFailed:
      if (host.empty()) return e.detail;  // a record of a link that was up
      return Cat({"Согласование TLS не удалось. Сервер "_cp, host, " ("_cp, e.detail, ")"});
    // Every other kind, None included, shows the system's detail as it is.
    default:
      return e.detail;
  }
}

std::string LinkEndedText(const LinkError& error) {
  std::string out("&9Соединение с сервером прервано: "_cp);
  out += EndedWords(error.kind);
  // The line opens with the info bar's markup, so the detail is stripped of its markup characters
  // before it is appended.
  if (!error.detail.empty()) out += " (" + WithoutMarkup(error.detail) + ")";
  return out;
}

std::string_view ShortReason(std::string_view reason) {
  // Example: "Bad password. Try again" finds ". " at index 12 and gives "Bad password." with its
  // full stop; with no ". " the whole reason is returned.
  const size_t stop = reason.find(". ");
  return stop == std::string_view::npos ? reason : reason.substr(0, stop + 1);
}

std::string WithoutMarkup(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&' && c != '%') out += c;
  return out;
}

std::string_view ServerReason(std::string_view text) {
  // Empty text returns at once, so the back() calls below never read an empty view.
  if (text.empty()) return text;
  const size_t square = text.find(" [");
  // Square brackets come first: the reason is what lies between the first " [" and the final "]",
  // so "x [Killed (a)]" gives "Killed (a)".
  if (square != std::string_view::npos && text.back() == ']')
    return text.substr(square + 2, text.size() - square - 3);
  if (text.substr(0, 8) != "Closing " || text.back() != ')') return text;
  // Scans back from the final ")" and counts nesting, so the group that closes the text is found
  // even when the reason holds parentheses of its own: "Closing Link: h (Ping (x))" gives "Ping
  // (x)".
  int depth = 0;
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] == ')') ++depth;
    if (text[i] == '(' && --depth == 0) return text.substr(i + 1, text.size() - i - 2);
  }
  // Unbalanced parentheses leave the text as it is.
  return text;
}
