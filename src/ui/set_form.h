// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window "Настройки": the six settings (with TLS and the login method) of
// the page "Сервер" and the notifications and the journal of the page "Игра", loaded from
// and saved to the per-user store, and copied into Cfg on save.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "ui/settings_model.h"

struct TCfg;
class SettingsStore;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TSetForm : public QDialog {
  Q_OBJECT
 public:
  // The nickname the IRC network accepts is at most this long.
  static constexpr int kNickMax = SettingsModel::kNickMax;

  // A window with settings of its own.
  TSetForm(TCfg& cfg, SettingsStore& store, QWidget* parent = nullptr);
  // The window over the settings the main window keeps.
  explicit TSetForm(SettingsModel& model, QWidget* parent = nullptr);

  // Store -> fields, the stored password opened to be shown. When the store has no
  // values yet the fields keep their texts.
  void LoadSettings();
  // Fields -> Cfg -> store.
  void SaveSettings();
  // "Сохранить": SaveSettings, then LoadSettings, then the window closes with OK.
  void Button1Click();

  QTabWidget* PageControl1;
  QComboBox* ComboBox1;     // Server
  QLineEdit* Edit1;         // Port
  QLineEdit* Edit2;         // Nick
  QLineEdit* Edit3;         // Pass
  QLineEdit* Edit4;         // Chan
  QLineEdit* Edit5;         // BotName
  QCheckBox* CheckTls;      // TLS
  QCheckBox* CheckNotify;   // notifications while the window is in the background
  QCheckBox* CheckJournal;  // keep the game journal
  QComboBox* ComboLogin;    // how the nickname is identified
  QPushButton* Button1;     // "Сохранить"
  QPushButton* Button2;     // "Отмена"

 signals:
  // Something the player should know about the stored settings, in plain words.
  void Notice(const QString& text);

 private:
  void Build();
  void BuildServerPage(QWidget* page);
  void ToWidgets();
  void FromWidgets();

  std::unique_ptr<SettingsModel> own_;
  SettingsModel& model_;
};
