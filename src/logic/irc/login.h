// SPDX-License-Identifier: GPL-3.0-or-later
// How the client logs its nickname in: the chosen method, what one connection has got
// so far, and the lines that each method sends.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ClientState;
struct TCfg;

// The three ways a network may want the nickname identified.
enum class LoginMethod {
  NsShort,           // "NS I <pass>": the short alias of the game's own network
  NickServIdentify,  // "PRIVMSG NickServ :IDENTIFY <pass>": any network with NickServ
  SaslPlain,         // capability negotiation and SASL PLAIN before the registration
};

// The text stored in the settings and shown in the settings window.
std::string_view LoginMethodText(LoginMethod m);
// An unknown or empty text reads as nothing; the caller keeps its default.
std::optional<LoginMethod> LoginMethodFromText(std::string_view text);
inline constexpr LoginMethod kLoginMethods[] = {LoginMethod::NsShort, LoginMethod::NickServIdentify,
                                                LoginMethod::SaslPlain};

// What the client asked NickServ last: one answer ("Unknown command ...", "Access
// denied.") means something else for each request.
enum class NickServRequest { None, Identify, Register, Recover };

// The login of one link: its method, the nickname the link knows, what the login has
// got so far, and the SASL exchange with its deadline. Every successful connect starts
// a new one; a method chosen in the settings meanwhile is for the next link.
struct Login {
  using TimePoint = std::chrono::steady_clock::time_point;
  // How long a SASL exchange may take: services that never answer it would otherwise
  // hold the registration until the server gives up on the client.
  static constexpr std::chrono::milliseconds kSaslTimeout{10500};

  // The nickname the server or the services gave the player on this link, when it is
  // not the stored one (the settings keep what the player stored); empty otherwise.
  std::string Nick;
  LoginMethod Method = LoginMethod::NsShort;
  bool IdentifyDue = false;  // the first own "+i" or the end of the MOTD has come
  bool Identified = false;   // "+r"/"+R" on the own nick, or numeric 900
  bool Joined = false;       // the game channel has been asked for
  std::string CapsOffered;   // capabilities of a multi-line CAP LS, space-separated
  NickServRequest Asked = NickServRequest::None;
  std::string Refusal;  // a refusal the player must act on (info-bar markup), once told
  // The own nickname to take back from another connection (its ghost); empty: none.
  std::string Reclaim;
  int FreeCommand = 0;        // which of the services' commands to free it is asked
  int StandIns = 0;           // stand-in names tried while it is taken
  int NickTries = 0;          // tries of the own nickname again, for the growing delay
  int ServiceTries = 0;       // requests NickServ did not get, for the growing delay
  bool ServicesAway = false;  // the last request met services that are away

  // SASL: asked for at `now`, given up at the deadline unless it ends before.
  void AskSasl(TimePoint now) {
    saslPending_ = true;
    saslDeadline_ = now + kSaslTimeout;
  }
  // The server took the mechanism: the exchange goes on.
  void SaslAccepted() { saslPending_ = true; }
  // Ends the exchange; false when none was under way (it ended already).
  bool EndSasl() {
    saslDeadline_.reset();
    return std::exchange(saslPending_, false);
  }
  // The deadline has passed: ends the exchange; false when none was under way.
  bool SaslTimedOut(TimePoint now) {
    if (!saslDeadline_ || now < *saslDeadline_) return false;
    return EndSasl();
  }
  // A deadline waits for the action timer.
  bool SaslDeadlinePending() const { return saslDeadline_.has_value(); }
  // The link ended: its deadline concerns no other.
  void ForgetSaslDeadline() { saslDeadline_.reset(); }

 private:
  bool saslPending_ = false;               // SASL asked for and not yet ended
  std::optional<TimePoint> saslDeadline_;  // the exchange is given up at this time
};

// The opening lines of a new connection (capability negotiation for SASL, NICK, USER).
// Starts a new login: a nickname the server renamed last time is the stored one again.
std::vector<std::string> LoginOpeningLines(ClientState& s, std::string_view userHost);
// The SASL exchange still unanswered at its deadline ends; NickServ takes over at the
// moment to identify. Run by the action timer.
void CheckSaslDeadline(ClientState& s, Login::TimePoint now);
// Every form in which the password travels besides itself (the SASL payload), so that
// the echo and the logs can mask those as well.
std::vector<std::string> LoginSecrets(const TCfg& cfg);

// The identification and the registration with NickServ, in the method's form; a failed
// or missing SASL falls back to NickServ's long commands.
std::string IdentifyLine(LoginMethod method, std::string_view pass);
std::string RegisterLine(LoginMethod method, std::string_view pass);
// The AUTHENTICATE lines that carry the SASL PLAIN payload, 400 bytes a line.
std::vector<std::string> SaslPayloadLines(const TCfg& cfg);

// The placeholder address given with a registration; services want one.
inline constexpr std::string_view kPlaceholderEmail = "mafia.player@example.com";
