// SPDX-License-Identifier: GPL-3.0-or-later
// The phase clock above the right end of the info bar: the name of the game's phase and its
// time: the seconds left where the bot said them, elsewhere the time spent in the phase and
// the usual rest of it as an estimate. Highlighted while the game waits for the player.
#pragma once

#include <QLabel>
#include <QtGlobal>
#include <functional>
#include <string>

#include "logic/display/phase_timing.h"

struct TGame;
class QTimer;

class PhaseClock : public QLabel {
  Q_OBJECT
 public:
  // Milliseconds of a steady clock; tests give their own.
  using Clock = std::function<qint64()>;

  PhaseClock(const TGame& game, QWidget* parent = nullptr, Clock now = {});

  void SetClock(Clock now) { now_ = std::move(now); }
  // The channel whose customs the usual lengths of the phases are learnt from.
  void SetChannel(std::string channel) { channel_ = std::move(channel); }
  // A part of the game began (the phase is the game's now).
  void Begin(bool fromStart);
  // The bot said the part running now ends in `seconds`.
  void Start(int seconds);
  // The game waits for the player: the clock is highlighted.
  void SetTurn(bool turn);
  bool Turn() const { return turn_; }
  // Shows the phase and its time now; the clock's timer calls it when a shown second
  // changes, and only while a time runs and the window can be seen.
  void Tick();
  bool Ticking() const;

  // What the clock shows for a phase with a reading of its time; `shortName` keeps only
  // the first word of the phase's name.
  static QString Text(const TGame& game, const PhaseTiming::Reading& time, bool shortName = false);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // A phase the client met without a begin (set by other means) counts as found out.
  void Follow(qint64 now);
  bool Seen() const;

  const TGame& game_;
  Clock now_;
  std::string channel_;
  PhaseTiming timing_;
  bool turn_ = false;
  QTimer* timer_;
  QWidget* watchedWindow_ = nullptr;
};
