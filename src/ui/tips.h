// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the main window says what it does, in Russian: a tooltip worked out
// from the game's state when the pointer rests on it, and an accessible name.
#pragma once

class QApplication;
class QObject;
class TMainForm;

namespace tips {

// The application's hint handler: the tips of the tool-bar buttons, cards, the own-role
// picture, the roles panel and the event lines come from the state at that moment;
// every other control shows its own tooltip. The returned filter belongs to `app`.
QObject* Install(QApplication& app, TMainForm& form);
// Fixed tooltips and accessible names of every control of the window.
void ExplainControls(TMainForm& form);
// The same for the controls made later: the pages behind the tabs, the replay panel.
void ExplainUsersPage(TMainForm& form);
void ExplainTalkPage(TMainForm& form);
void ExplainReplayPanel(TMainForm& form);

}  // namespace tips
