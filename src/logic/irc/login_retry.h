// SPDX-License-Identifier: GPL-3.0-or-later
// A login that meets a passing fault is not given up: the player's own nickname held by
// another connection (most often the player's own ghost after a lost link) is taken back
// through NickServ, and services that are away are asked again, on the growing delays
// of a reconnect, until the login gets through or the player stops it.
#pragma once

#include <string_view>

struct ClientState;

namespace login_retry {

// The nickname the player asked for: the stored one, whatever the link wears.
std::string_view OwnNick(const ClientState& s);

// 433: `nick` is in use. Before the registration is through the client registers under a
// stand-in name and takes its own back once it may talk to NickServ; after it, the
// next try of the name is scheduled.
void NickInUse(ClientState& s, std::string_view nick, bool registered);
// The moment to identify has come while the own nickname is to be taken back: ask
// NickServ to free it. False when nothing is to be taken back.
bool StartRecovery(ClientState& s);
// NickServ's answer to the request to free the nickname ("NG" freed, "NI" a command
// these services lack, "NN" the password refused, "N0" a nickname nobody registered).
// False when the client had asked no such thing.
bool RecoveryAnswer(ClientState& s, char event);
// The server confirmed the own nickname on the link again.
void OwnNickBack(ClientState& s);

// NickServ is away (the server's 401, 408 or 440): said, and asked again later.
void ServicesAway(ClientState& s);
// NickServ asks the nickname to identify: services that were away are back, and get
// the request again at once.
void ServicesBack(ClientState& s);
// NickServ answered: no request waits for it any more.
void ServicesAnswered(ClientState& s);

// The delayed actions of these retries, run by the action timer.
inline constexpr char kRetryNick = 'N';      // NICK with the own nickname again
inline constexpr char kRetryServices = 'I';  // the request NickServ did not get, again
void Run(ClientState& s, char action);

}  // namespace login_retry
