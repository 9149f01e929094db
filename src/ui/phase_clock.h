// The phase clock above the right end of the info bar: the name of the game's phase and, while the
// registration runs, the seconds left until the game starts, ticking down.
#pragma once

#include <QLabel>
#include <QtGlobal>
#include <functional>
#include <optional>

struct TGame;
class QTimer;

class PhaseClock : public QLabel {
  Q_OBJECT
 public:
  // Milliseconds of a steady clock; tests give their own.
  using Clock = std::function<qint64()>;

  PhaseClock(const TGame& game, QWidget* parent = nullptr, Clock now = {});

  void SetClock(Clock now) { now_ = std::move(now); }
  // The bot said the game starts in `seconds`.
  void Start(int seconds);
  // Shows the phase and the time left now (the clock's timer calls it every 250 ms).
  void Tick();

  // What the clock shows for a phase with `secondsLeft` (none: no countdown runs).
  static QString Text(const TGame& game, std::optional<int> secondsLeft);

 private:
  const TGame& game_;
  Clock now_;
  std::optional<qint64> deadline_;  // when the registration ends, on now_'s scale
  QTimer* timer_;
};
