// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/phase_clock.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include "logic/bot/game.h"

namespace {

QString MinSec(int seconds) {
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The clock's ground while the game waits for the player.
const QColor kTurnGround(255, 204, 0);

}  // namespace

PhaseClock::PhaseClock(const TGame& game, QWidget* parent, Clock now)
    : QLabel(parent), game_(game), now_(std::move(now)), timer_(new QTimer(this)) {
  if (!now_) {
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    now_ = [steady] { return steady->elapsed(); };
  }
  setObjectName(QStringLiteral("PhaseClock"));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A steady width beside the tool bar's buttons; a text too long for it drops the
  // phase name's second word.
  setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("Окончательное голосование")) + 8);
  // One shot to the next change of a shown second: nothing wakes while nothing moves.
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &PhaseClock::Tick);
}

void PhaseClock::Follow(qint64 now) {
  if (game_.Phase != timing_.Phase()) timing_.Begin(game_.Phase, false, now, channel_);
}

void PhaseClock::Begin(bool fromStart) {
  timing_.Begin(game_.Phase, fromStart, now_(), channel_);
  timer_->stop();  // the next change of a second is somewhere else now
  Tick();
}

void PhaseClock::Start(int seconds) {
  const qint64 now = now_();
  Follow(now);
  timing_.SecondsLeft(seconds, now);
  timer_->stop();
  Tick();
}

void PhaseClock::SetTurn(bool turn) {
  if (turn == turn_) return;
  turn_ = turn;
  QFont f = font();
  f.setBold(turn);
  setFont(f);
  // Off, the clock takes its panel's colours again.
  QPalette pal;
  if (turn) {
    pal = palette();
    pal.setColor(QPalette::Window, kTurnGround);
  }
  setPalette(pal);
  setAutoFillBackground(turn);
  setAccessibleDescription(turn ? QStringLiteral("Ваш ход") : QString());
}

bool PhaseClock::Seen() const {
  const QWidget* w = window();
  return isVisible() && !(w->windowState() & Qt::WindowMinimized);
}

void PhaseClock::Tick() {
  const qint64 now = now_();
  Follow(now);
  const PhaseTiming::Reading time = timing_.Read(now);
  QString text = Text(game_, time);
  if (fontMetrics().horizontalAdvance(text) > contentsRect().width()) {
    text = Text(game_, time, true);
  }
  if (text != this->text()) setText(text);
  QString tip;
  if (time.left) tip = QStringLiteral("Осталось %1 (так сказал бот)").arg(MinSec(*time.left));
  if (time.spent) tip = QStringLiteral("Прошло %1").arg(MinSec(*time.spent));
  if (time.usualLeft) tip += QStringLiteral("; обычно остаётся ≈ %1").arg(MinSec(*time.usualLeft));
  if (tip != toolTip()) setToolTip(tip);
  // A running timer already aims at the next change; a refresh between its shots must
  // not push it further away.
  if (!time.Running() || !Seen())
    timer_->stop();
  else if (!timer_->isActive())
    timer_->start(static_cast<int>(timing_.UntilNextChange(now)) + 1);
}

bool PhaseClock::Ticking() const {
  return timer_->isActive();
}

void PhaseClock::showEvent(QShowEvent* e) {
  QLabel::showEvent(e);
  // The window's own showing, hiding and minimising start and stop the clock.
  if (QWidget* w = window(); w != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w;
    if (w != this) w->installEventFilter(this);
  }
  Tick();
}

bool PhaseClock::eventFilter(QObject* watched, QEvent* e) {
  if (watched == watchedWindow_) {
    switch (e->type()) {
      case QEvent::Hide:
        timer_->stop();
        break;
      case QEvent::WindowStateChange:
        timer_->stop();
        QTimer::singleShot(0, this, &PhaseClock::Tick);
        break;
      case QEvent::Show:
        QTimer::singleShot(0, this, &PhaseClock::Tick);
        break;
      default:
        break;
    }
  }
  return QLabel::eventFilter(watched, e);
}

QString PhaseClock::Text(const TGame& game, const PhaseTiming::Reading& time, bool shortName) {
  // A night or day numbered as the bot numbers it, when the client followed the game
  // from its start; after a join in the middle the number is not known.
  auto numbered = [&game](const QString& word, int n) {
    return game.CountsKnown && n > 0 ? QStringLiteral("%1 %2").arg(word).arg(n) : word;
  };
  QString name;
  switch (game.Phase) {
    case PhaseStopped:
      // After a game's end the table waits for the next one.
      name = game.FinalTable ? QStringLiteral("Следующая игра скоро…")
                             : QStringLiteral("Игра остановлена");
      break;
    case PhaseRegistration:
      name = QStringLiteral("Регистрация");
      break;
    case PhaseDealing:
      name = QStringLiteral("Раздача ролей");
      break;
    case PhaseNight:
      name = numbered(QStringLiteral("Ночь"), game.NightNo);
      break;
    case PhaseMyMove:
      name = numbered(QStringLiteral("Ночь"), game.NightNo) + QStringLiteral(", ваш ход");
      break;
    case PhaseDay:
      name = numbered(QStringLiteral("День"), game.DayNo);
      break;
    case PhaseVote:
      name = QStringLiteral("Голосование");
      break;
    case PhaseDefence:
      name = QStringLiteral("Оправдание");
      break;
    case PhaseFinalVote:
      name = QStringLiteral("Окончательное голосование");
      break;
    case PhaseGameOver:
      name = QStringLiteral("Игра окончена");
      break;
    default:
      return {};
  }
  if (shortName) name = name.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
  // Seconds the bot gave count down; time the client measured counts up ("+"); the
  // usual rest is marked as an estimate.
  if (time.left) return QStringLiteral("%1  %2").arg(name, MinSec(*time.left));
  if (!time.spent) return name;
  QString text = QStringLiteral("%1  +%2").arg(name, MinSec(*time.spent));
  if (time.usualLeft) text += QStringLiteral("  ≈ %1").arg(MinSec(*time.usualLeft));
  return text;
}
