#include "logic/irc/connection.h"

#include "logic/state.h"
#include "platform/tls_reason.h"

namespace {
// The host-name field of the USER line; servers ignore it.
constexpr std::string_view kUserHost = "veskclient";
}  // namespace

void Connection::Show(std::string_view text) {
  if (s_.view) s_.view->SetInfo(text, false);
}

void Connection::SetPing(bool on) {
  pingEnabled_ = on;
  pingSentAt_.reset();
  if (s_.view) s_.view->PingTimerChanged(on);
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
  if (s_.Quitting) {  // the server has not closed the link after QUIT
    LinkDown();
    return;
  }
  if (link_.IsConnected()) {
    Show("&9Завершение соединения..."_cp);
    s_.QueueLine("QUIT");
    s_.Quitting = true;
    return;
  }
  if (link_.Connecting()) return;  // one connect at a time
  // A link that died without its end having been reported yet is ended first, so
  // that its late report cannot touch the new one.
  if (linked_) LinkDown();
  link_.SetSecret(s_.Cfg.Pass);
  link_.SetExtraSecrets(LoginSecrets(s_.Cfg));
  link_.Connect(s_.Cfg.Server, s_.Cfg.Port, s_.Cfg.Tls);
}

void Connection::OnConnected(bool ok, const std::string& error) {
  if (!ok) {
    Show("&9Нет соединения с сервером"_cp);
    // With TLS on, the player learns why: a certificate refused, a port without TLS.
    // The bar shows the reason's first sentence, its tooltip the whole of it. The reason
    // is plain text; markup characters in it would not show.
    if (s_.Cfg.Tls && !error.empty() && s_.view) {
      std::string why;
      for (char c : error)
        if (c != '&' && c != '%') why += c;
      s_.view->SetInfo("&4 (TLS: " + std::string(tls_reason::Short(why)) + ")", true);
      s_.view->SetInfoTip(why);
    }
    s_.SetImage(Button::SB1, 0);
    return;
  }
  Show("&9Соединение с сервером установлено. Идентификация..."_cp);
  if (s_.view) s_.view->SetInfoTip({});
  s_.SetImage(Button::SB1, 1);
  s_.SetEnabled(Button::SB2, true);
  s_.Queues.QueueAll(LoginOpeningLines(s_, kUserHost));
  linked_ = true;
  link_.Resume();
  SetPing(true);
}

void Connection::LinkDown() {
  link_.Pause();
  SetPing(false);
  link_.Close();
  linked_ = false;
  s_.Quitting = false;
  s_.SetImage(Button::SB1, 0);
  Show("&9Нет соединения с сервером"_cp);
}

void Connection::OnLinkEnded(const std::string& why) {
  // Reported once per link; a link already ended by the closing line, by SB1 or by
  // the silence rule needs nothing more.
  if (!linked_) return;
  LinkDown();
  // A plain link to a TLS port: the player can mend that in the settings.
  if (why == tls_reason::TlsOnPlainLink() && s_.view) {
    s_.view->SetInfo("&4 (" + std::string(tls_reason::Short(why)) + ")", true);
    s_.view->SetInfoTip(why);
  }
}

void Connection::OnClosingLine() {
  // A closing line of an earlier link, dispatched while a new connect is under way,
  // must not end the new one.
  if (!linked_ && link_.Connecting()) return;
  LinkDown();
}

void Connection::Join() {
  s_.ChannelNames.clear();
  s_.Queues.QueueAll({"JOIN " + s_.Cfg.Chan, "MODE " + s_.Cfg.Chan, "MODE " + s_.Cfg.Nick + " +H"});
}

void Connection::TimerPingTimer() {
  if (!pingEnabled_) return;
  s_.QueueLine("PING " + s_.Cfg.Nick);
  const auto now = Now();
  // Measure the silence from the oldest PING that nothing has answered yet.
  if (!pingSentAt_ || link_.LastReceived() >= *pingSentAt_) pingSentAt_ = now;
}

void Connection::CheckSilence() {
  if (!linked_ || !pingSentAt_) return;
  if (link_.LastReceived() >= *pingSentAt_) {
    pingSentAt_.reset();  // answered
    return;
  }
  if (Now() - *pingSentAt_ >= kSilenceLimit) LinkDown();
}
