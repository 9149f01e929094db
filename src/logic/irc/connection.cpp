// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/connection.h"

#include <algorithm>
#include <random>
#include <utility>

#include "logic/actions/delayed_actions.h"
#include "logic/irc/link_error_words.h"
#include "logic/irc/login_retry.h"
#include "logic/irc/refusal.h"
#include "logic/state.h"

namespace {
// The host-name field of the USER line; servers ignore it.
constexpr std::string_view kUserHost = "veskclient";

// Errors that the same connect would meet again: no reconnect loops on them.
bool RetryCannotHelp(const LinkError& error) {
  return error.kind == LinkErrorKind::CertificateRefused ||
         error.kind == LinkErrorKind::PlainOnTlsPort;
}

// What SB1 does, once the settings allow a connect at all.
enum class Press {
  Connect,         // start a connect
  Ignore,          // one connect at a time
  AskToQuit,       // ask the server to end the link
  ForceClose,      // the server has not closed the link after QUIT: close it
  EndThenConnect,  // a link that died before its end was reported: end it, connect anew
  StopCountdown,   // the player stops the reconnect that counts down
};

// The connect button's rules over the state of the link (`socketOpen`: the network
// thread still holds the socket of a link that is up).
Press OnPress(LinkState state, bool socketOpen) {
  switch (state) {
    case LinkState::Idle:
      return Press::Connect;
    case LinkState::Connecting:
      return Press::Ignore;
    case LinkState::Registering:
    case LinkState::InChannel:
      return socketOpen ? Press::AskToQuit : Press::EndThenConnect;
    case LinkState::Quitting:
      return Press::ForceClose;
    case LinkState::Reconnecting:
      return Press::StopCountdown;
  }
  return Press::Ignore;
}

}  // namespace

void Connection::Show(std::string_view text) {
  if (s_.view) s_.view->SetInfo(text, false);
}

void Connection::SetPing() {
  pingSentAt_.reset();
}

void Connection::SB1Click() {
  if (s_.Cfg.Nick.empty()) {
    Show("&9Ошибка: Имя пользователя не может быть пустым."_cp);
    return;
  }
  if (s_.Cfg.Pass.empty()) {
    Show("&9Ошибка: Пароль не может быть пустым."_cp);
    return;
  }
  switch (OnPress(state_, link_.IsConnected())) {
    case Press::StopCountdown:
      CancelReconnect();
      Show("&9Нет соединения с сервером"_cp);
      return;
    case Press::ForceClose:
      LinkDown("&9Нет соединения с сервером"_cp, "closed by the player");
      return;
    case Press::AskToQuit:
      Show("&9Завершение соединения..."_cp);
      s_.QueueLine("QUIT");
      state_ = LinkState::Quitting;
      return;
    case Press::Ignore:
      return;
    case Press::EndThenConnect:
      // Ended first, so that the late report of its end cannot touch the new link.
      LinkDown("&9Нет соединения с сервером"_cp, "closed by the player");
      break;
    case Press::Connect:
      break;
  }
  retries_ = 0;
  StartConnect();
}

void Connection::StartConnect() {
  state_ = LinkState::Connecting;
  link_.SetSecret(s_.Cfg.Pass);
  link_.SetExtraSecrets(LoginSecrets(s_.Cfg));
  link_.Connect(s_.Cfg.Server, s_.Cfg.Port, s_.Cfg.Tls);
}

void Connection::OnConnected(bool ok, const LinkError& error) {
  const bool wasAuto = state_ == LinkState::Connecting && retries_ > 0;
  if (!ok) {
    state_ = LinkState::Idle;
    Show("&9Нет соединения с сервером"_cp);
    // With TLS on, the player learns why: a certificate refused, a port without TLS.
    // The bar shows the reason's first sentence, its tooltip the whole of it.
    const std::string why = WithoutMarkup(LinkErrorText(error));
    if (s_.Cfg.Tls && !why.empty())
      TellLinkTrouble(s_,
                      std::string("&9Нет соединения с сервером&4 (TLS: "_cp) +
                          std::string(ShortReason(why)) + ")",
                      why);
    s_.SetImage(Button::SB1, 0);
    // A countdown goes on while the server is away, but a certificate that was
    // refused will be refused again: no loop on it.
    // The bar keeps the reason of the end that started the countdown.
    if (wasAuto && !RetryCannotHelp(error)) ScheduleReconnect();
    return;
  }
  Show("&9Соединение с сервером установлено. Идентификация..."_cp);
  if (s_.view) s_.view->SetInfoTip({});
  s_.SetImage(Button::SB1, 1);
  s_.SetEnabled(Button::SB2, true);
  ForgetLink("queued while no link was up");
  s_.Queues.QueueAll(LoginOpeningLines(s_, kUserHost));
  state_ = LinkState::Registering;
  link_.Resume();
  SetPing();
}

void Connection::LinkDown(std::string_view why, const std::string& note) {
  link_.Pause();
  SetPing();
  link_.Close();
  state_ = LinkState::Idle;
  pendingEnd_.reset();
  ForgetLink("the link ended");
  EndRecordedGame(s_, GameEnd::LinkLost);
  s_.SetImage(Button::SB1, 0);
  // A refusal the player must act on stays in the bar after the link it ended.
  Show(s_.Login.Refusal.empty() ? why : std::string_view(s_.Login.Refusal));
  if (!note.empty()) link_.LogNote("link closed: " + note);
}

void Connection::ForgetLink(std::string_view why) {
  for (const std::string& line : s_.Queues.TakeUnsent()) link_.LogUnsent(line, why);
  // A disconnect asked for on a refused login, a SASL deadline or a retry of the login
  // concerns the link it was asked on; on the next one it would end or hurry a login
  // that went well.
  s_.Login.ForgetSaslDeadline();
  std::erase_if(s_.DelayedActions, [](const std::string& entry) {
    return entry.size() > 1 &&
           (entry[1] == DelayedActions::kDisconnect || entry[1] == login_retry::kRetryNick ||
            entry[1] == login_retry::kRetryServices);
  });
}

void Connection::OnLinkEnded(const LinkError& why) {
  // Reported once per link; a link already ended by the closing line, by SB1 or by
  // the silence rule needs nothing more.
  if (!Linked()) return;
  if (s_.Queues.InPending()) {
    pendingEnd_ = why;
    return;
  }
  // The player asked the server to end it: the server closing the socket is the end
  // the player wanted.
  if (state_ == LinkState::Quitting) return LinkDown("&9Нет соединения с сервером"_cp, {});
  // A plain link to a TLS port: the player can mend that in the settings; trying
  // again as it is would not help.
  if (RetryCannotHelp(why)) {
    LinkDown("&9Нет соединения с сервером"_cp, {});
    const std::string text = WithoutMarkup(LinkErrorText(why));
    TellLinkTrouble(
        s_,
        std::string("&9Нет соединения с сервером&4 ("_cp) + std::string(ShortReason(text)) + ")",
        text);
    return;
  }
  downText_ = LinkEndedText(why);
  LinkDown(downText_, {});  // the network thread has logged its reason
  TellLinkTrouble(s_, downText_);
  ScheduleReconnect();
}

void Connection::LinesDrained() {
  if (!pendingEnd_) return;
  const LinkError why = *std::exchange(pendingEnd_, std::nullopt);
  OnLinkEnded(why);
}

void Connection::OnClosingLine(std::string_view text) {
  // A closing line of an earlier link, dispatched while a new connect is under way,
  // must not end the new one.
  if (state_ == LinkState::Connecting || state_ == LinkState::Reconnecting) return;
  if (state_ == LinkState::Quitting || state_ == LinkState::Idle)
    return LinkDown("&9Нет соединения с сервером"_cp, {});
  // The server ended a link the player did not end (a time-out, a kill, a restart).
  // The bar says the server's reason; the tooltip and the chat pane its whole line.
  downText_ = "&9Сервер закрыл соединение"_cp;
  if (!text.empty()) downText_ += " (" + WithoutMarkup(ServerReason(text)) + ")";
  LinkDown(downText_, {});
  std::string whole("Сервер закрыл соединение"_cp);
  if (!text.empty()) whole += " (" + std::string(text) + ")";
  TellLinkTrouble(s_, downText_, whole);
  ScheduleReconnect();
}

void Connection::ScheduleReconnect() {
  using std::chrono::duration;
  using std::chrono::milliseconds;
  const int shift = std::min(retries_, 7);  // 2 s << 6 already passes two minutes
  auto delay = std::min<std::chrono::seconds>(kFirstRetry * (1 << shift), kLastRetry);
  double spread = 1.0;
  if (Spread) {
    spread = Spread();
  } else {
    static thread_local std::mt19937 rng{std::random_device{}()};
    spread = std::uniform_real_distribution<double>(0.75, 1.25)(rng);
  }
  ++retries_;
  state_ = LinkState::Reconnecting;
  reconnectAt_ =
      Now() + std::chrono::duration_cast<Clock::duration>(duration<double>(delay) * spread);
  link_.LogNote(
      "reconnect in " +
      std::to_string(std::chrono::duration_cast<milliseconds>(reconnectAt_ - Now()).count()) +
      " ms");
  ShowCountdown();
}

void Connection::CancelReconnect() {
  if (state_ != LinkState::Reconnecting) return;
  state_ = LinkState::Idle;
  retries_ = 0;
  link_.LogNote("reconnect cancelled by the player");
}

void Connection::ShowCountdown() {
  if (state_ != LinkState::Reconnecting || !s_.view) return;
  const auto left = std::chrono::ceil<std::chrono::seconds>(reconnectAt_ - Now()).count();
  // The countdown first: a long reason after it may be cut at the bar's end, but the
  // player always sees when the next try comes (the reason is whole in the tooltip).
  std::string count("&0Повторное соединение через "_cp);
  count += std::to_string(std::max<long long>(left, 0));
  count += " с. "_cp;
  s_.view->SetInfo(count, false);
  s_.view->SetInfo(downText_, true);
}

void Connection::ReconnectTick() {
  if (state_ != LinkState::Reconnecting) return;
  if (Now() < reconnectAt_) return ShowCountdown();
  state_ = LinkState::Idle;
  if (link_.IsConnected() || link_.Connecting()) return;
  Show("&9Повторное соединение..."_cp);
  link_.LogNote("reconnecting");
  StartConnect();
}

void Connection::Join() {
  s_.ChannelNames.clear();
  if (state_ == LinkState::Registering) state_ = LinkState::InChannel;
  retries_ = 0;  // the login went all the way: the next loss starts from 2 s again
  s_.Queues.QueueAll({"JOIN " + s_.Cfg.Chan, "MODE " + s_.Cfg.Chan, "MODE " + s_.Nick() + " +H"});
}

void Connection::TimerPingTimer() {
  if (!Linked()) return;
  s_.QueueLine("PING " + s_.Nick());
  const auto now = Now();
  // Measure the silence from the oldest PING that nothing has answered yet.
  if (!pingSentAt_ || link_.LastReceived() >= *pingSentAt_) pingSentAt_ = now;
}

void Connection::CheckSilence() {
  if (!Linked() || !pingSentAt_) return;
  if (link_.LastReceived() >= *pingSentAt_) {
    pingSentAt_.reset();  // answered
    return;
  }
  if (Now() - *pingSentAt_ < kSilenceLimit) return;
  downText_ = LinkEndedText({LinkErrorKind::TimedOut, "no answer to PING for 60 s, timed out", {}});
  LinkDown(downText_, "no answer to PING for 60 s");
  TellLinkTrouble(s_, downText_);
  ScheduleReconnect();
}
