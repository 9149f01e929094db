// SPDX-License-Identifier: GPL-3.0-or-later
// The replies of the login: when to identify, when the nickname counts as identified,
// the SASL exchange, and the refusals that would otherwise leave the login waiting.
#include "logic/irc/channel_events.h"
#include "logic/irc/connection.h"
#include "logic/irc/login_retry.h"
#include "logic/irc/refusal.h"
#include "logic/state.h"

namespace {

std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find(' '));
}

std::string_view AfterFirstWord(std::string_view text) {
  const size_t space = text.find(' ');
  return space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
}

std::string_view DropColon(std::string_view text) {
  return !text.empty() && text.front() == ':' ? text.substr(1) : text;
}

// Text from the server shown inside a message: no markup of its own.
std::string Plain(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&' && c != '%') out += c;
  return out;
}

// Whether a capability list offers SASL with the PLAIN mechanism ("sasl" alone, as
// version 3.1 lists it, or "sasl=PLAIN,EXTERNAL").
bool OffersSaslPlain(std::string_view caps) {
  size_t p = 0;
  while (p < caps.size()) {
    size_t e = caps.find(' ', p);
    if (e == std::string_view::npos) e = caps.size();
    const std::string_view cap = caps.substr(p, e - p);
    if (cap == "sasl") return true;
    if (cap.substr(0, 5) == "sasl=") {
      std::string_view mechs = cap.substr(5);
      while (!mechs.empty()) {
        const size_t comma = mechs.find(',');
        if (mechs.substr(0, comma) == "PLAIN") return true;
        if (comma == std::string_view::npos) break;
        mechs.remove_prefix(comma + 1);
      }
    }
    p = e + 1;
  }
  return false;
}

bool ForMe(const IrcLineView& l, const std::string& nick) {
  return l.Param == nick || l.Param == "*";
}

}  // namespace

void ChannelEvents::IdentifyDue() {
  if (s_.Login.IdentifyDue) return;
  s_.Login.IdentifyDue = true;
  // The own nickname is held by another connection: it is freed first.
  if (login_retry::StartRecovery(s_)) return;
  // SASL identified the nickname before the welcome; a SASL that failed or was not
  // offered falls back to NickServ, whose answers say why.
  if (s_.Login.Identified) return JoinOnce();
  s_.Login.Asked = NickServRequest::Identify;
  s_.QueueLine(IdentifyLine(s_.Login.Method, s_.Cfg.Pass));
}

void ChannelEvents::MarkIdentified() {
  s_.Login.Identified = true;
  // Before the registration is through (SASL) the channel cannot be joined yet.
  if (s_.Login.IdentifyDue) JoinOnce();
}

void ChannelEvents::JoinOnce() {
  // Not under a stand-in name: the channel is entered with the own nickname.
  if (s_.Login.Joined || !s_.Login.Reclaim.empty()) return;
  s_.Login.Joined = true;
  Show("&9Имя подтверждено. Вход в игру..."_cp);
  conn_.Join();
}

void ChannelEvents::EndOfMotd(const IrcLineView& l) {
  if (l.Param == s_.Nick()) IdentifyDue();
}

void ChannelEvents::LoggedIn(const IrcLineView& l) {
  // ":server 900 Nick Nick!user@host Account :You are now logged in as Account"
  if (ForMe(l, s_.Nick()) && l.Prefix.find('!') == std::string_view::npos) MarkIdentified();
}

void ChannelEvents::Cap(const IrcLineView& l) {
  if (s_.Login.Method != LoginMethod::SaslPlain || !ForMe(l, s_.Nick())) return;
  const std::string_view sub = FirstWord(l.Trailing);
  std::string_view rest = AfterFirstWord(l.Trailing);
  if (sub == "LS") {
    // "CAP * LS * :a b" continues in the next line; "CAP * LS :c d" is the last one.
    const bool more = rest.substr(0, 2) == "* ";
    if (more) rest.remove_prefix(2);
    if (!s_.Login.CapsOffered.empty()) s_.Login.CapsOffered += ' ';
    s_.Login.CapsOffered += DropColon(rest);
    if (more) return;
    if (!OffersSaslPlain(s_.Login.CapsOffered)) return s_.QueueLine("CAP END");
    s_.QueueLine("CAP REQ :sasl");
    s_.Login.AskSasl(conn_.Now());
  } else if (sub == "ACK" && OffersSaslPlain(DropColon(rest))) {
    s_.Login.SaslAccepted();
    s_.QueueLine("AUTHENTICATE PLAIN");
  } else if (sub == "ACK" || sub == "NAK") {
    s_.Login.EndSasl();
    s_.QueueLine("CAP END");
  }
}

void ChannelEvents::Authenticate(const IrcLineView& l) {
  // The server's "AUTHENTICATE +" asks for the payload; the line has no source, so its
  // argument stands where a command would.
  if (s_.Login.Method != LoginMethod::SaslPlain || l.Command != "+") return;
  s_.Queues.QueueAll(SaslPayloadLines(s_.Cfg));
}

void ChannelEvents::SaslEnded(const IrcLineView& l) {
  // 903 success, 902/904/905/906/907 failure: either way the registration goes on; a
  // failure is left to NickServ at the moment to identify.
  if (s_.Login.Method != LoginMethod::SaslPlain || !ForMe(l, s_.Nick())) return;
  if (!s_.Login.EndSasl()) return;  // ended already (the time-out)
  s_.QueueLine("CAP END");
}

void ChannelEvents::NickRefused(const IrcLineView& l) {
  // ":server 432 * Vladislav12345 :Nickname too long, max. 9 characters"
  const std::string_view nick = FirstWord(l.Trailing);
  const std::string_view reason = DropColon(AfterFirstWord(l.Trailing));
  std::string text("&9Сервер не принимает имя &4"_cp);
  text += Plain(nick);
  if (!reason.empty()) {
    text += "&9 (";
    text += Plain(reason);
    text += ")";
  }
  text += "&9. Выберите другое имя."_cp;
  RefuseLogin(s_, text);
}

void ChannelEvents::NoSuchService(const IrcLineView& l) {
  // InspIRCd answers a message to absent services with 408, others with 401.
  if (FirstWord(l.Trailing) == "NickServ") login_retry::ServicesAway(s_);
}

void ChannelEvents::NickInUse(const IrcLineView& l) {
  // ":irc 433 * Dasha :Nickname is already in use." before the registration is through,
  // the own nickname in place of the "*" after it.
  login_retry::NickInUse(s_, FirstWord(l.Trailing), l.Param != "*");
}

void ChannelEvents::OwnNickBack() {
  login_retry::OwnNickBack(s_);
  if (s_.Login.Identified && s_.Login.IdentifyDue) JoinOnce();
}

void ChannelEvents::UnknownCommand(const IrcLineView& l) {
  // Only the short identify command is ours to explain; a server without "CAP" simply
  // goes on with the registration, and NickServ takes over at the moment to identify.
  if (FirstWord(l.Trailing) != "NS") return;
  RefuseLogin(
      s_,
      "&9Сервер не знает команду NS. Выберите в настройках способ входа «NickServ IDENTIFY»."_cp);
}
