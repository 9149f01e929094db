#include "ui/phase_clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include "logic/bot/game.h"

PhaseClock::PhaseClock(const TGame& game, QWidget* parent, Clock now)
    : QLabel(parent), game_(game), now_(std::move(now)), timer_(new QTimer(this)) {
  if (!now_) {
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    now_ = [steady] { return steady->elapsed(); };
  }
  setObjectName(QStringLiteral("PhaseClock"));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Окончательное голосование")) + 8);
  timer_->setInterval(250);
  connect(timer_, &QTimer::timeout, this, &PhaseClock::Tick);
  timer_->start();
}

void PhaseClock::Start(int seconds) {
  deadline_ = now_() + qint64{seconds} * 1000;
  Tick();
}

void PhaseClock::Tick() {
  std::optional<int> left;
  if (game_.Phase == PhaseRegistration && deadline_) {
    const qint64 ms = *deadline_ - now_();
    left = ms <= 0 ? 0 : static_cast<int>((ms + 999) / 1000);  // a started second counts
  } else {
    deadline_.reset();  // the registration is over: a later one brings its own seconds
  }
  const QString text = Text(game_, left);
  if (text != this->text()) setText(text);
}

QString PhaseClock::Text(const TGame& game, std::optional<int> secondsLeft) {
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
  if (!secondsLeft) return name;
  return QStringLiteral("%1  %2:%3")
      .arg(name)
      .arg(*secondsLeft / 60)
      .arg(*secondsLeft % 60, 2, 10, QLatin1Char('0'));
}
