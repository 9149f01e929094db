// SPDX-License-Identifier: GPL-3.0-or-later
// The board from the keyboard: Tab reaches the cards, the arrows choose one, Enter acts
// as its double-click, Shift+Enter as the right double-click, the menu key (or
// Shift+F10) opens its menu. The tool-bar buttons and the event pages get their keys.
#pragma once

class QApplication;
class QObject;
class TMainForm;

// The returned filter belongs to `app`.
QObject* InstallCardKeys(QApplication& app, TMainForm& form);
