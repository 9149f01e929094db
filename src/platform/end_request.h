// SPDX-License-Identifier: GPL-3.0-or-later
// The system asks the program to end: a logout or shutdown, the terminal closed, "kill",
// Ctrl+C. The program hears it in its own event loop, where it can end as it ends on its
// own (what it keeps is written, its locks are let go), never inside a signal handler.
// POSIX: SIGTERM, SIGINT and SIGHUP. Windows: the console's control events (Ctrl+C,
// Ctrl+Break, the console closed, logoff, shutdown); a window's end of session comes
// through Qt's session manager instead.
#pragma once

#include <functional>

class QObject;

namespace platform {

enum class EndRequest {
  Terminate,  // SIGTERM; Windows: Ctrl+Break
  Interrupt,  // SIGINT, Ctrl+C
  HangUp,     // SIGHUP; Windows: the console window closed
  Session,    // Windows: the user logs off or the system shuts down
};

// A name for messages: "SIGTERM", "SIGINT", "SIGHUP", "session end".
const char* EndRequestName(EndRequest r);

// From now on, calls `onEnd` in the event loop of the calling thread (and of `context`,
// which must live there) when the system asks the program to end; once per request. A
// second request of the same kind while the first is being served ends the program at
// once, as it would have ended without this. False when it cannot listen.
bool ListenForEndRequests(QObject* context, std::function<void(EndRequest)> onEnd);

// The program has done what it does before it ends. On Windows the system ends the
// process as soon as a console's control handler returns: the handler waits for this
// (a few seconds at most). Elsewhere it does nothing.
void EndRequestServed();

}  // namespace platform
