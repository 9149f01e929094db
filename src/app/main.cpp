// The client "Мафия": the main window, then the debug window and the settings window,
// and the message loop until the main window closes.
#include <QApplication>
#include <cstdlib>

#include "app/first_paint.h"
#include "logic/irc/irc_session.h"
#include "platform/process_guard.h"
#include "platform/settings_store.h"
#include "ui/dbg_form.h"
#include "ui/main_form.h"
#include "ui/set_form.h"

int main(int argc, char** argv) {
  process::DisableCoreDumps();
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Мафия"));
  QApplication::setPalette(ClientPalette(QApplication::palette()));
  // The main window alone decides when the program ends, whatever else is open.
  QApplication::setQuitOnLastWindowClosed(false);

  SettingsStore store;
  auto* MainForm = new TMainForm;
  auto* DBG =
      new TDBG([MainForm](std::string_view line) { MainForm->Session().Tools.Button2Click(line); },
               MainForm);
  auto* SetForm = new TSetForm(MainForm->State().Cfg, store, MainForm);
  MainForm->Attach(DBG, SetForm);
  QObject::connect(MainForm, &TMainForm::Closed, &app, &QApplication::quit, Qt::QueuedConnection);

  FirstPaint report;
  if (std::getenv("MAFIA_REPORT_SHOWN")) MainForm->installEventFilter(&report);
  MainForm->show();
  MainForm->activateWindow();
  const int rc = app.exec();
  delete MainForm;  // the network thread is stopped before the windows go
  return rc;
}
