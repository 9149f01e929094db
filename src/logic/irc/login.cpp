// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/login.h"

#include "logic/state.h"

namespace {

// A SASL line carries at most this many bytes of payload; a longer one goes on in the
// next line, and a payload of an exact multiple ends with "AUTHENTICATE +".
constexpr size_t kSaslChunk = 400;

std::string Base64(std::string_view in) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    const size_t n = std::min<size_t>(3, in.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(in[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// PLAIN: authorisation identity, authentication identity and password, NUL-separated.
std::string SaslPlainPayload(const TCfg& cfg) {
  std::string plain = cfg.Nick;
  plain += '\0';
  plain += cfg.Nick;
  plain += '\0';
  plain += cfg.Pass;
  return Base64(plain);
}

}  // namespace

std::string_view LoginMethodText(LoginMethod m) {
  switch (m) {
    case LoginMethod::NsShort:
      return "NS I";
    case LoginMethod::NickServIdentify:
      return "NickServ IDENTIFY";
    case LoginMethod::SaslPlain:
      return "SASL PLAIN";
  }
  return "NS I";
}

std::optional<LoginMethod> LoginMethodFromText(std::string_view text) {
  for (LoginMethod m : kLoginMethods)
    if (LoginMethodText(m) == text) return m;
  return std::nullopt;
}

std::vector<std::string> LoginOpeningLines(ClientState& s, std::string_view userHost) {
  // A nickname the server or the services renamed goes with the old login: the player
  // asked for the stored one.
  s.Login = {};
  s.Login.Method = s.Cfg.Method;
  std::vector<std::string> lines;
  // "302" asks for the capabilities with their values (sasl=PLAIN,...); the server
  // holds the registration back until "CAP END".
  if (s.Login.Method == LoginMethod::SaslPlain) lines.emplace_back("CAP LS 302");
  lines.push_back("NICK " + s.Cfg.Nick);
  std::string user = "USER veskuser \"";
  user += userHost;
  user += "\" \"";
  user += s.Cfg.Server;
  user += "\" :";
  user += s.Cfg.Nick;
  lines.push_back(std::move(user));
  return lines;
}

void CheckSaslDeadline(ClientState& s, Login::TimePoint now) {
  if (s.Login.SaslTimedOut(now)) s.QueueLine("CAP END");
}

std::vector<std::string> LoginSecrets(const TCfg& cfg) {
  std::vector<std::string> secrets;
  if (cfg.Method != LoginMethod::SaslPlain || cfg.Pass.empty()) return secrets;
  // Each AUTHENTICATE line is masked on its own, so each piece of the payload is one.
  static constexpr std::string_view kCommand = "AUTHENTICATE ";
  for (const std::string& line : SaslPayloadLines(cfg))
    if (line != "AUTHENTICATE +") secrets.push_back(line.substr(kCommand.size()));
  return secrets;
}

std::string IdentifyLine(LoginMethod method, std::string_view pass) {
  std::string line = method == LoginMethod::NsShort ? "NS I " : "PRIVMSG NickServ :IDENTIFY ";
  line += pass;
  return line;
}

std::string RegisterLine(LoginMethod method, std::string_view pass) {
  std::string line =
      method == LoginMethod::NsShort ? "NS REGISTER " : "PRIVMSG NickServ :REGISTER ";
  line += pass;
  line += ' ';
  line += kPlaceholderEmail;
  return line;
}

std::vector<std::string> SaslPayloadLines(const TCfg& cfg) {
  const std::string payload = SaslPlainPayload(cfg);
  std::vector<std::string> lines;
  for (size_t at = 0; at < payload.size(); at += kSaslChunk)
    lines.push_back("AUTHENTICATE " + payload.substr(at, kSaslChunk));
  if (payload.size() % kSaslChunk == 0) lines.emplace_back("AUTHENTICATE +");
  return lines;
}
