// SPDX-License-Identifier: GPL-3.0-or-later
// The client "Мафия": the main window (the debug window and the settings window come
// with it when first opened), and the message loop until the main window closes.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/first_paint.h"
#include "app/screen_lag.h"
#include "journal/journal_file.h"
#include "logic/irc/irc_session.h"
#include "platform/cp1251.h"
#include "platform/end_request.h"
#include "platform/process_guard.h"
#include "platform/settings_store.h"
#include "platform/working_folder.h"
#include "ui/app_icon.h"
#include "ui/image_list.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/practice_table.h"
#include "ui/qt_russian.h"
#include "ui/quiet_style.h"
#include "ui/window_memory.h"

namespace {

// The application's names, style, palette, icon and the Qt texts in Russian.
void PrepareApplication(QApplication& app) {
  QApplication::setApplicationDisplayName(QStringLiteral("Мафия"));
  QApplication::setStyle(new QuietStyle);
  QApplication::setPalette(ClientPalette(QApplication::palette()));
  // The per-user data folder and the launcher entry are named after these.
  QApplication::setApplicationName(QStringLiteral("mafia"));
  QApplication::setDesktopFileName(QStringLiteral("org.ostrel.Mafia"));
  UseRenderedAppIcon(kRenderedAppIcon, kRenderedAppIconCount);
  IL().UseRendered(kRenderedIL);
  IL2().UseRendered(kRenderedIL2);
  QApplication::setWindowIcon(AppIcon());
  const QString noRussian = InstallQtRussian(app);
  if (!noRussian.isEmpty()) std::fprintf(stderr, "mafia: %s\n", qPrintable(noRussian));
  // The main window alone decides when the program ends, whatever else is open.
  QApplication::setQuitOnLastWindowClosed(false);
}

// Another settings profile and working folder, so that a practice table never touches
// the player's own settings, password and logs.
struct Options {
  std::optional<QString> profile;
  std::optional<QString> workdir;
  bool practice = false;
  bool connect = false;
  bool practiceTable = false;
};

Options ReadOptions(QApplication& app) {
  QCommandLineParser args;
  args.addHelpOption();
  const QCommandLineOption profile(QStringLiteral("profile"),
                                   QStringLiteral("Keep the settings and the password key in DIR."),
                                   QStringLiteral("DIR"));
  const QCommandLineOption workdir(QStringLiteral("workdir"),
                                   QStringLiteral("Work (logs, template table) in DIR."),
                                   QStringLiteral("DIR"));
  const QCommandLineOption practice(
      QStringLiteral("practice"),
      QStringLiteral("Say in the window that this is the practice table."));
  const QCommandLineOption connect(QStringLiteral("connect"),
                                   QStringLiteral("Connect at start, as the connect button does."));
  const QCommandLineOption practiceTable(
      QStringLiteral("practice-table"),
      QStringLiteral("Open the practice table: a private IRC network on this computer, the game "
                     "master and simulated players, in a window of its own."));
  args.addOptions({profile, workdir, practice, connect, practiceTable});
  args.process(app);
  Options o;
  if (args.isSet(profile)) o.profile = args.value(profile);
  if (args.isSet(workdir)) o.workdir = args.value(workdir);
  o.practice = args.isSet(practice);
  o.connect = args.isSet(connect);
  o.practiceTable = args.isSet(practiceTable);
  return o;
}

// Into the folder given, or the usual working folder; false when the one given cannot be
// used.
bool EnterFolder(const Options& o) {
  if (o.workdir) {
    if (!QDir().mkpath(*o.workdir) || !QDir::setCurrent(*o.workdir)) {
      std::fprintf(stderr, "mafia: cannot work in %s\n", qPrintable(*o.workdir));
      return false;
    }
  } else if (const WorkingFolder folder = EnterWorkingFolder(); !folder.problem.isEmpty()) {
    std::fprintf(stderr, "mafia: %s; working in %s\n", qPrintable(folder.problem),
                 qPrintable(folder.path));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A core file would hold the password.
  if (!process::DisableCoreDumps())
    std::fprintf(stderr,
                 "mafia: core dumps could not be turned off; a crash may leave the "
                 "password in a core file\n");
  QApplication app(argc, argv);
  PrepareApplication(app);
  const Options options = ReadOptions(app);
  if (options.practiceTable) {
    // The launcher's action: the table opens its own window; this process only starts it.
    const QString problem = practice::Start();
    if (problem.isEmpty()) return 0;
    msgbox::Information(nullptr, QStringLiteral("Тренировочный стол"), problem);
    return 1;
  }
  if (!EnterFolder(options)) return 2;
  auto storeOwner = options.profile ? std::make_unique<SettingsStore>(*options.profile)
                                    : std::make_unique<SettingsStore>();
  SettingsStore& store = *storeOwner;
  // The debug and settings windows are built the first time they are opened.
  auto* MainForm = new TMainForm;
  MainForm->UseSettings(store);
  // The window's size and splitters are kept for the next run.
  QObject::connect(MainForm, &TMainForm::Closed, MainForm,
                   [MainForm, &store] { SaveLayout(*MainForm, store); });
  // The journal lives with the settings: a practice table's profile keeps its own.
  MainForm->State().Cfg.Journal = store.ReadBool(QStringLiteral("Journal"), true);
  MainForm->OpenJournalAfterFirstPaint(
      options.profile ? QDir(*options.profile).filePath(QLatin1String(kJournalFileName))
                      : DefaultJournalPath());
  QObject::connect(MainForm, &TMainForm::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
  // Asked to end by the system (kill, a logout, the terminal closed, Ctrl+C): the window
  // closes as the player closes it, and what it keeps is kept.
  if (!platform::ListenForEndRequests(MainForm,
                                      [MainForm](platform::EndRequest) { MainForm->EndAsked(); }))
    std::fprintf(stderr, "mafia: cannot listen for the system's end requests\n");
  // A window's end of session (Windows: WM_QUERYENDSESSION; X11: the session manager).
  QObject::connect(&app, &QGuiApplication::commitDataRequest, MainForm,
                   [MainForm](QSessionManager&) { MainForm->EndAsked(); });

  FirstPaint report;
  if (std::getenv("MAFIA_REPORT_SHOWN")) MainForm->installEventFilter(&report);
  std::unique_ptr<ScreenLag> lag;
  if (const char* path = std::getenv("MAFIA_REPORT_LAG")) {
    lag = std::make_unique<ScreenLag>(MainForm->CL, path);
    MainForm->CL->viewport()->installEventFilter(lag.get());
  }
  MainForm->show();
  RestoreLayout(*MainForm, store);
  MainForm->activateWindow();
  if (options.practice) {
    // The system adds the application's name after a title that does not end with it.
    MainForm->setWindowTitle(QStringLiteral("Тренировочный стол — Мафия"));
    // A second table from this one would take its network away.
    if (auto* again = MainForm->findChild<QAction*>(QStringLiteral("ActPractice")))
      again->setVisible(false);
    MainForm->SetInfo(
        // Short enough for the bar of a window at its first size.
        "&4Тренировочный стол с игроками-программами. Ваши настройки не затронуты."_cp, false);
  }
  if (options.connect) {
    MainForm
        ->FormActivate();  // settings into Cfg, as an activation would (it may not have come yet)
    MainForm->SB1Click();
  }
  const int rc = app.exec();
  delete MainForm;  // the network thread is stopped before the windows go
  platform::EndRequestServed();
  return rc;
}
