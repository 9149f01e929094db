// How the client logs its nickname in: the chosen method, what one connection has got
// so far, and the lines that each method sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// What one connection has got so far; reset by every successful connect.
struct LoginProgress {
  bool IdentifyDue = false;  // the first own "+i" or the end of the MOTD has come
  bool Identified = false;   // "+r"/"+R" on the own nick, or numeric 900
  bool Joined = false;       // the game channel has been asked for
  bool SaslPending = false;  // SASL asked for and not yet ended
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
};

// The opening lines of a new connection (capability negotiation for SASL, NICK, USER).
// Resets the login progress and takes back a nickname the server renamed last time.
std::vector<std::string> LoginOpeningLines(ClientState& s, std::string_view userHost);
// Every form in which the password travels besides itself (the SASL payload), so that
// the echo and the logs can mask those as well.
std::vector<std::string> LoginSecrets(const TCfg& cfg);

// The identification and the registration with NickServ, in the method's form; a failed
// or missing SASL falls back to NickServ's long commands.
std::string IdentifyLine(const TCfg& cfg);
std::string RegisterLine(const TCfg& cfg);
// The AUTHENTICATE lines that carry the SASL PLAIN payload, 400 bytes a line.
std::vector<std::string> SaslPayloadLines(const TCfg& cfg);

// Action-timer ticks (700 ms) a SASL exchange may take: services that never answer it
// would otherwise hold the registration until the server gives up on the client.
inline constexpr int kSaslTicks = 15;

// The placeholder address given with a registration; services want one.
inline constexpr std::string_view kPlaceholderEmail = "mafia.player@example.com";
