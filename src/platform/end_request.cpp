// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_request.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#endif

namespace platform {

const char* EndRequestName(EndRequest r) {
  switch (r) {
    case EndRequest::Terminate:
      return "SIGTERM";
    case EndRequest::Interrupt:
      return "SIGINT";
    case EndRequest::HangUp:
      return "SIGHUP";
    case EndRequest::Session:
      return "session end";
  }
  return "end request";
}

#ifdef _WIN32

namespace {

QPointer<QObject> endContext;
std::function<void(EndRequest)>* endHandler = nullptr;
HANDLE served = nullptr;  // set once the program has done what it does before it ends
std::atomic<bool> asked{false};

BOOL WINAPI OnConsoleControl(DWORD type) {
  EndRequest r;
  switch (type) {
    case CTRL_C_EVENT:
      r = EndRequest::Interrupt;
      break;
    case CTRL_BREAK_EVENT:
      r = EndRequest::Terminate;
      break;
    case CTRL_CLOSE_EVENT:
      r = EndRequest::HangUp;
      break;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      r = EndRequest::Session;
      break;
    default:
      return FALSE;
  }
  // A second Ctrl+C while the first is served: the system's own handler ends the process.
  if (asked.exchange(true)) return r == EndRequest::Interrupt ? FALSE : TRUE;
  // This runs on a thread the system made: the handler is called in the loop's thread.
  QObject* context = endContext.data();
  if (context)
    QMetaObject::invokeMethod(
        context, [r] { (*endHandler)(r); }, Qt::QueuedConnection);
  // The process ends when this returns, for all but Ctrl+C and Ctrl+Break: wait for the
  // program to have ended as it does (the system allows about five seconds).
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT && served) WaitForSingleObject(served, 4500);
  return TRUE;
}

}  // namespace

bool ListenForEndRequests(QObject* context, std::function<void(EndRequest)> onEnd) {
  endContext = context;
  endHandler = new std::function<void(EndRequest)>(std::move(onEnd));
  if (!served) served = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
}

void EndRequestServed() {
  if (served) SetEvent(served);
}

#else

namespace {

// The handler only writes the signal's number into a pipe (all a signal handler may
// safely do); the event loop reads it.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t pending[3] = {0, 0, 0};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int sig) {
  for (int i = 0; i < 3; ++i) {
    if (kSignals[i] != sig) continue;
    if (pending[i]) {
      // Asked twice: end as the signal ends a program that does not catch it.
      ::signal(sig, SIG_DFL);
      ::raise(sig);
      return;
    }
    pending[i] = 1;
  }
  const int saved = errno;
  const auto byte = static_cast<char>(sig);
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

EndRequest RequestOf(int sig) {
  if (sig == SIGINT) return EndRequest::Interrupt;
  if (sig == SIGHUP) return EndRequest::HangUp;
  return EndRequest::Terminate;
}

}  // namespace

bool ListenForEndRequests(QObject* context, std::function<void(EndRequest)> onEnd) {
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context, [onEnd = std::move(onEnd)] {
    char sigs[16];
    ssize_t n;
    while ((n = ::read(signalPipe[0], sigs, sizeof sigs)) > 0)
      for (ssize_t i = 0; i < n; ++i) onEnd(RequestOf(static_cast<unsigned char>(sigs[i])));
  });
  struct sigaction sa = {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  bool ok = true;
  for (int sig : kSignals) {
    // A program started with SIGHUP or SIGINT ignored (nohup, a background job) keeps
    // ignoring it, as its starter asked.
    struct sigaction old = {};
    if (sig != SIGTERM && ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
      continue;
    ok = ::sigaction(sig, &sa, nullptr) == 0 && ok;
  }
  return ok;
}

void EndRequestServed() {}

#endif

}  // namespace platform
