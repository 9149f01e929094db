// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the player first sees it, its start-up in a fresh or awkward
// working folder, its activation, its close question and its view of the logic.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "ui/qt_app.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "logic/bot/translator.h"
#include "logic/irc/irc_session.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"
#include "ui/caret_rest.h"
#include "ui/dbg_form.h"
#include "ui/image_list.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/quiet_style.h"
#include "ui/roles_panel.h"
#include "ui/set_form.h"
#include "ui/system_colors.h"

namespace {

// A fresh working folder (the logs and templates live there) and settings folder.
class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
  }
  ~MainFormTest() override {
    msgbox::SetObserver(nullptr);
    msgbox::SetNextAnswer(QMessageBox::NoButton);
    QDir::setCurrent(previous_);
  }

  // Makes the window (and its settings window) as the program does.
  void Start() {
    form_ = std::make_unique<TMainForm>(false);
    store_ = std::make_unique<SettingsStore>(config_.path());
    setForm_ = new TSetForm(form_->State().Cfg, *store_, form_.get());
    form_->Attach(nullptr, setForm_);
  }
  void ShowAndActivate() {
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  template <typename T = QWidget>
  T* Child(const char* name) {
    auto* w = form_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void WriteFile(const char* name, const QByteArray& bytes) {
    QFile f(QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray ReadFile(const char* name) {
    QFile f(QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir work_;
  QTemporaryDir config_;
  QString previous_;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<SettingsStore> store_;
  TSetForm* setForm_ = nullptr;
};

TEST_F(MainFormTest, ControlsStandAtTheirPlacesWithTheirStartStates) {
  WriteFile("botmsgs.txt", "# none\r\n");
  Start();
  ShowAndActivate();
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Мафия"));
  EXPECT_EQ(form_->size(), QSize(743, 527));

  struct Control {
    const char* name;
    const char* text;  // UTF-8; nullptr: not checked
    bool enabled;
    bool visible;
    QSize size;  // empty: not checked
  };
  const Control controls[] = {
      {"SB1", nullptr, true, true, {24, 23}},
      {"SB2", nullptr, false, true, {24, 23}},
      {"SBYEs", "ДА", false, true, {40, 23}},
      {"SBNo", "НЕТ", false, true, {40, 23}},
      {"SBAll", "Все", false, true, {40, 23}},
      {"SBCh", "Замена", false, true, {68, 23}},
      {"SBFr", "Фраза", false, true, {65, 23}},
      {"Label1", "роль:", true, true, {}},
      {"ImRole", nullptr, true, true, {19, 19}},
      {"SpeedButton3", nullptr, true, true, {}},
      {"Panel5", nullptr, true, false, {}},
      {"SpeedButton4", nullptr, true, false, {}},
      {"SpeedButton5", nullptr, true, false, {}},
      {"SpeedButton6", nullptr, true, false, {}},
      {"Info", nullptr, true, true, {727, 20}},
      {"SBPrev", nullptr, false, true, {}},
      {"SBNext", nullptr, false, true, {}},
      {"Ev", nullptr, true, true, {}},
      {"ChL", nullptr, true, false, {}},
      {"MLabel", "", true, false, {}},
      {"MM", nullptr, true, false, {}},
      {"ME", nullptr, true, false, {}},
      {"SB", nullptr, true, true, {}},
      {"CL", nullptr, true, true, {}},
      {"Edit1", nullptr, true, true, {}},
      {"Button1", nullptr, true, false, {}},
      {"RI", nullptr, true, true, {}},
  };
  // The pages behind the tabs and the replay panel are made when first used.
  EXPECT_EQ(form_->ChL.Made(), nullptr);
  EXPECT_EQ(form_->MM.Made(), nullptr);
  EXPECT_EQ(form_->SpinEdit1.Made(), nullptr);
  form_->ChL.get();
  form_->MM.get();
  form_->Panel5.get();
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* w = Child(c.name);
    if (!w) continue;
    EXPECT_EQ(w->isEnabled(), c.enabled);
    EXPECT_EQ(w->isVisible(), c.visible);
    if (!c.size.isEmpty()) {
      EXPECT_EQ(w->size(), c.size);
    }
    if (c.text) {
      const QString want = QString::fromUtf8(c.text);
      if (auto* b = qobject_cast<QToolButton*>(w)) {
        EXPECT_EQ(b->text(), want);
      } else if (auto* l = qobject_cast<QLabel*>(w)) {
        EXPECT_EQ(l->text(), want);
      }
    }
  }
  EXPECT_EQ(Child("Info")->pos(), QPoint(3, 26));
  EXPECT_EQ(Child("ImRole")->pos(), QPoint(421, 4));
  EXPECT_EQ(Child("Panel2")->width(), 240);
  EXPECT_EQ(Child("Panel4")->height(), 84);
  EXPECT_EQ(Child("RIHolder")->height(), 52);
  EXPECT_EQ(QApplication::focusWidget(), Child("Edit1"));
  EXPECT_TRUE(Child<QPlainTextEdit>("CL")->isReadOnly());

  auto* spin = Child<QSpinBox>("SpinEdit1");
  EXPECT_EQ(spin->minimum(), 1);
  EXPECT_EQ(spin->maximum(), 10);
  EXPECT_EQ(spin->value(), 1);
  // The tool buttons show the pictures of IL2; the tabs those of IL, without captions.
  auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  EXPECT_EQ(image(Child<QToolButton>("SB1")->icon()), image(IL2().Icon(0)));
  EXPECT_EQ(image(Child<QToolButton>("SB2")->icon()), image(IL2().Icon(2)));
  EXPECT_EQ(image(Child<QToolButton>("SpeedButton3")->icon()), image(IL2().Icon(7)));
  auto* pc = Child<QTabWidget>("PC");
  ASSERT_EQ(pc->count(), 3);
  const int tabPictures[] = {27, 24, 28};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pc->tabText(i).isEmpty());
    EXPECT_EQ(image(pc->tabIcon(i)), image(IL().Icon(tabPictures[i])));
  }

  // The window is painted in the button face colour of its design.
  const QImage shot = form_->grab().toImage();
  EXPECT_EQ(shot.pixelColor(600, 14), syscolor::BtnFace());

  // The info bar stretches with the window; the right panel takes its share.
  form_->resize(900, 600);
  QApplication::processEvents();
  EXPECT_EQ(Child("Info")->geometry(), QRect(3, 26, 884, 20));
  EXPECT_GT(Child("Panel2")->width(), 240);
}

// The window runs the session's own loop on one timer, set for when the session next
// needs to run, and no timer of its own besides the board's right-click pause.
TEST_F(MainFormTest, TimersRunAsDesigned) {
  Start();
  struct {
    const char* name;
    int interval;
    bool singleShot;
  } const timers[] = {{"TurnTimer", 0, true}, {"CTimer", 350, true}};
  EXPECT_EQ(form_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).size(), 2);
  for (const auto& t : timers) {
    auto* timer = form_->findChild<QTimer*>(QString::fromLatin1(t.name));
    ASSERT_NE(timer, nullptr) << t.name;
    EXPECT_EQ(timer->interval(), t.interval) << t.name;
    EXPECT_FALSE(timer->isActive()) << t.name;
    EXPECT_EQ(timer->isSingleShot(), t.singleShot) << t.name;
  }
}

// An idle client sleeps: the turn timer runs only while the session has work (received
// lines wait, an action counts down or a tab blinks) and stops once it has none.
TEST_F(MainFormTest, TimersRunOnlyWhileTheyHaveWork) {
  Start();
  ClientState& s = form_->State();
  s.Cfg.Chan = "#veskzone";
  for (int i = 0; i < 3; ++i)
    s.Queues.PushIn(":Egor!e@h PRIVMSG #veskzone :hi " + std::to_string(i));
  // The loop looks before it sleeps.
  EXPECT_TRUE(
      WaitUntil([&] { return form_->CL->toPlainText().endsWith(QStringLiteral("<Egor> hi 2")); }));
  EXPECT_TRUE(WaitUntil([&] { return !form_->TurnTimer->isActive(); }));

  // An action a tick away: the turn is set for the tick, and nothing once it is done.
  s.DelayedActions.push_back(std::string{'\x02', 'Z'});
  EXPECT_TRUE(WaitUntil([&] { return form_->TurnTimer->isActive(); }));
  EXPECT_GT(form_->TurnTimer->remainingTime(), 0);
  EXPECT_TRUE(WaitUntil([&] { return s.DelayedActions.empty(); }));
  EXPECT_TRUE(WaitUntil([&] { return !form_->TurnTimer->isActive(); }));
}

// A backlog is worked off at full speed: while lines wait the next turn starts at once,
// and one turn works for at most a frame before the window may paint.
TEST_F(MainFormTest, ABacklogIsWorkedOffTurnAfterTurn) {
  Start();
  ClientState& s = form_->State();
  s.Cfg.Chan = "#veskzone";
  for (int i = 0; i < 100000; ++i)
    s.Queues.PushIn(":Egor!e@h PRIVMSG #veskzone :line " + std::to_string(i));
  form_->RunTurn();
  ASSERT_TRUE(form_->Session().Dispatch.Pending()) << "a turn took the whole backlog";
  EXPECT_TRUE(form_->TurnTimer->isActive());
  EXPECT_EQ(form_->TurnTimer->remainingTime(), 0);
  EXPECT_TRUE(WaitUntil([&] { return !form_->Session().Dispatch.Pending(); }, 60000));
  EXPECT_EQ(form_->CL->document()->lastBlock().text(), QStringLiteral("<Egor> line 99999"));
}

// The caret of a focused window stops blinking after a time without input, so that no
// blink timer wakes the program, and blinks again at the next key. It stays shown.
TEST_F(MainFormTest, TheCaretRestsWithoutInputAndBlinksAgainOnAKey) {
  Start();
  ShowAndActivate();
  form_->Edit1->setFocus();
  CaretRest& rest = CaretRest::ForApplication();
  rest.SetRestAfter(150);
  struct BlinkCounter : QObject {
    QObject* edit = nullptr;
    int ticks = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Timer && (o == edit || o->parent() == edit)) ++ticks;
      return false;
    }
  } blinks;
  blinks.edit = form_->Edit1;
  App().installEventFilter(&blinks);
  auto ticksIn = [&](int ms) {
    blinks.ticks = 0;
    QTest::qWait(ms);
    return blinks.ticks;
  };

  ASSERT_TRUE(WaitUntil([&] { return rest.Resting(); }, 3000));
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  EXPECT_EQ(ticksIn(700), 0);
  EXPECT_FALSE(rest.Counting());

  QTest::keyClick(form_->Edit1, Qt::Key_A);
  EXPECT_EQ(form_->Edit1->text(), QStringLiteral("a"));
  EXPECT_FALSE(rest.Resting());
  EXPECT_GT(QApplication::cursorFlashTime(), 0);
  rest.SetRestAfter(CaretRest::kRestAfterMs);
  blinks.ticks = 0;
  EXPECT_TRUE(WaitUntil([&] { return blinks.ticks > 0; }));
  App().removeEventFilter(&blinks);
}

// A window out of sight with nothing to do runs no timer at all.
TEST_F(MainFormTest, AHiddenIdleWindowRunsNoTimer) {
  Start();
  ShowAndActivate();
  form_->hide();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.hide();
  QApplication::processEvents();
  for (const QTimer* t : form_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
  EXPECT_FALSE(CaretRest::ForApplication().Counting());
}

TEST_F(MainFormTest, StartUpKeepsExistingLogsAndMakesMissingOnes) {
  WriteFile("log.txt", "old traffic\r\n");
  WriteFile("botmsgs.txt", "# none\r\n");
  Start();
  EXPECT_EQ(ReadFile("log.txt"), QByteArray("old traffic\r\n"));
  EXPECT_EQ(ReadFile("log2.txt"), QByteArray());
  EXPECT_TRUE(form_->CL->toPlainText().isEmpty()) << form_->CL->toPlainText().toStdString();
}

// The template table is not read while the window is built: after its first paint, or
// by a line that needs it before; each way once, and a table given by hand is kept.
TEST_F(MainFormTest, TemplatesAreReadAfterTheFirstPaintOrByTheFirstLineBefore) {
  WriteFile("botmsgs.txt", "Hello &1 world&&X&1\r\n");
  Start();
  EXPECT_FALSE(QFile::exists(QStringLiteral("botmsgs.dat")));  // written by the reading
  std::string event;
  EXPECT_TRUE(ParseMsg(form_->State(), "Hello big world", event));
  EXPECT_EQ(event, "Xbig");
  EXPECT_TRUE(QFile::exists(QStringLiteral("botmsgs.dat")));
  form_->State().BotTemplates = {"Bye &1 world&&Y&1"};
  ShowAndActivate();
  QApplication::processEvents();
  EXPECT_EQ(form_->State().BotTemplates.size(), 1u);
  EXPECT_EQ(form_->State().BotTemplates[0], "Bye &1 world&&Y&1");

  form_.reset();
  ASSERT_TRUE(QFile::remove(QStringLiteral("botmsgs.dat")));
  Start();
  ShowAndActivate();
  ASSERT_TRUE(WaitUntil([] { return QFile::exists(QStringLiteral("botmsgs.dat")); }));
  EXPECT_EQ(form_->State().BotTemplates, std::vector<std::string>{"Hello &1 world&&X&1"});
  form_->State().BotTemplates.clear();
  EXPECT_FALSE(ParseMsg(form_->State(), "Hello big world", event));  // not read again
}

// A log that cannot be made and no template file: the player is told once, in the
// chat memo, and the rest of the client is there and works.
TEST_F(MainFormTest, StartUpWithoutLogsOrTemplatesTellsOnceAndGoesOn) {
  ASSERT_EQ(::symlink("/nonexistent-folder/log2.txt", "log2.txt"), 0);
  Start();
  ShowAndActivate();
  // The template table is read once the window has been painted.
  ASSERT_TRUE(
      WaitUntil([&] { return form_->CL->toPlainText().contains(QStringLiteral("botmsgs")); }));
  const QString told = form_->CL->toPlainText();
  EXPECT_TRUE(told.contains(QStringLiteral("log2.txt"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("botmsgs"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("log.txt:")));
  EXPECT_TRUE(QFile::exists(QStringLiteral("log.txt")));

  const int lines = form_->CL->blockCount();
  form_->FormActivate();
  form_->TellOnce(QStringLiteral("*** Файл log2.txt не удалось создать: он не будет вестись."));
  EXPECT_EQ(form_->CL->blockCount(), lines);

  // The settings load and the connect button answers (here: no nickname yet).
  EXPECT_EQ(form_->State().Cfg.BotName, "DoMiVex");
  form_->SB1->click();
  EXPECT_TRUE(form_->State().Queues.PeekOut() == std::nullopt);
}

TEST_F(MainFormTest, EveryActivationLoadsThenSavesTheSettings) {
  Start();
  ShowAndActivate();
  EXPECT_EQ(form_->State().Cfg.Port, "6667");
  QSettings raw(config_.filePath(QStringLiteral("Ostrel/VeskClient.conf")), QSettings::IniFormat);
  EXPECT_EQ(raw.value(QStringLiteral("Chan")).toString(), QStringLiteral("#veskzone"));

  // Changed behind the window's back: the next activation brings it into Cfg, trimmed.
  raw.setValue(QStringLiteral("Nick"), QStringLiteral("  Вася  "));
  raw.sync();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form_.get(), &activate);
  EXPECT_EQ(form_->State().Cfg.Nick, std::string("Вася"_cp));
}

// As the program runs: the settings window and the debug window are built when first
// opened, and the stored password is opened only when a connect needs it, so that a
// problem with its key is told then and not at start.
TEST_F(MainFormTest, PasswordAndSecondaryWindowsWaitUntilFirstNeeded) {
  {
    SettingsStore earlier(config_.path());
    earlier.WriteText(QStringLiteral("Nick"), QStringLiteral("Dasha"));
    ASSERT_EQ(earlier.WritePass("secret12"), secret::Status::Ok);
    ASSERT_TRUE(earlier.Flush());
  }
  const QByteArray key =
      QFile::encodeName(config_.filePath(QStringLiteral("Ostrel/VeskClient.key")));
  ASSERT_EQ(::chmod(key.constData(), 0644), 0);  // a key others may read is refused
  form_ = std::make_unique<TMainForm>(false);
  store_ = std::make_unique<SettingsStore>(config_.path());
  form_->UseSettings(*store_);
  const QString before = form_->CL->toPlainText();
  form_->FormActivate();
  form_->FormActivate();
  const TCfg& cfg = form_->State().Cfg;
  EXPECT_EQ(cfg.Nick, "Dasha");
  EXPECT_EQ(cfg.Pass, "");
  EXPECT_EQ(form_->CL->toPlainText(), before) << "nothing told before the password is needed";
  EXPECT_EQ(form_->findChild<TSetForm*>(), nullptr);
  EXPECT_EQ(form_->findChild<TDBG*>(), nullptr);

  form_->SB1Click();
  EXPECT_TRUE(form_->CL->toPlainText().contains(QStringLiteral("chmod 600")));
  EXPECT_EQ(cfg.Pass, "");
  ASSERT_EQ(::chmod(key.constData(), 0600), 0);
  form_->FormActivate();
  EXPECT_EQ(cfg.Pass, "") << "an activation opens nothing";
  form_->SB1Click();  // the key mended: the next connect opens the password
  EXPECT_EQ(cfg.Pass, "secret12");

  // Saved from the settings window, which shows what is stored, password included.
  QString shownPass;
  QTimer::singleShot(0, form_.get(), [&] {
    auto* set = form_->findChild<TSetForm*>();
    ASSERT_NE(set, nullptr);
    shownPass = set->Edit3->text();
    set->Edit3->setText(QStringLiteral("newpass1"));
    set->Edit3->setModified(true);
    set->Button1->click();
  });
  form_->SpeedButton3Click();
  EXPECT_EQ(shownPass, QStringLiteral("secret12"));
  EXPECT_EQ(cfg.Pass, "newpass1");
  form_->FormActivate();
  EXPECT_EQ(cfg.Pass, "newpass1");
  EXPECT_EQ(SettingsStore(config_.path()).ReadPass().plain, "newpass1");

  // The traffic echoed before the debug window exists is in it when it opens: the
  // newest lines, so that a window never opened does not grow through the evening.
  const int echoed = static_cast<int>(TMainForm::kEchoHeld) + 2;
  for (int i = 0; i < echoed; ++i) form_->DebugEcho("line " + std::to_string(i));
  form_->ShowDebugWindow();
  auto* dbg = form_->findChild<TDBG*>();
  ASSERT_NE(dbg, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dbg));
  QApplication::processEvents();
  EXPECT_EQ(dbg->Out->blockCount(), static_cast<int>(TMainForm::kEchoHeld));
  EXPECT_EQ(dbg->Out->document()->firstBlock().text(), QStringLiteral("line 2"));
  form_->DebugEcho("line next");
  QApplication::processEvents();
  EXPECT_EQ(dbg->Out->document()->lastBlock().text(), QStringLiteral("line next"));
}

// The tool bar's overflow button gets the style's own picture, fetched when drawn.
TEST_F(MainFormTest, QuietStyleDrawsTheOverflowPictureOfTheStyle) {
  QuietStyle quiet;
  for (auto sp :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QImage want = quiet.baseStyle()->standardIcon(sp).pixmap(16, 16).toImage();
    const QIcon icon = quiet.standardIcon(sp);
    ASSERT_FALSE(want.isNull());
    EXPECT_EQ(icon.pixmap(16, 16).toImage(), want);
    EXPECT_EQ(QIcon(icon).pixmap(16, 16).toImage(), want) << "a copy draws the same";
  }
}

// The tab page's frame, drawn in tiles, has the pixels of the style's own: tall and short,
// moved, and inside a clip of the painter's own.
TEST_F(MainFormTest, QuietStyleDrawsTheTabFrameOfTheStyle) {
  QuietStyle quiet;
  struct Case {
    QRect frame;
    QRegion clip;  // empty: none
  };
  // A clip with a hole, as when the page's list is left out of the frame's paint.
  const QRegion holed = QRegion(0, 0, 240, 400) - QRegion(4, 30, 230, 360);
  for (const Case& c :
       {Case{{0, 0, 120, 40}, {}}, Case{{0, 0, 120, 64}, {}}, Case{{0, 0, 120, 65}, {}},
        Case{{3, 7, 150, 487}, {}}, Case{{0, 0, 200, 300}, QRegion(10, 50, 150, 120)},
        Case{{0, 0, 240, 400}, holed}}) {
    SCOPED_TRACE(QStringLiteral("frame %1x%2 at %3,%4")
                     .arg(c.frame.width())
                     .arg(c.frame.height())
                     .arg(c.frame.x())
                     .arg(c.frame.y())
                     .toStdString());
    QStyleOptionTabWidgetFrame option;
    option.rect = c.frame;
    option.palette = QApplication::palette();
    option.shape = QTabBar::RoundedNorth;
    auto paint = [&](const QStyle& style) {
      QImage image(c.frame.right() + 5, c.frame.bottom() + 5, QImage::Format_ARGB32_Premultiplied);
      image.fill(QColor(90, 140, 200));
      QPainter p(&image);
      if (!c.clip.isEmpty()) p.setClipRegion(c.clip);
      style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p);
      return image;
    };
    const QImage got = paint(quiet);
    EXPECT_EQ(got, paint(*quiet.baseStyle()));
    if (c.clip.isEmpty()) {
      EXPECT_NE(got.pixel(c.frame.left() + 1, c.frame.center().y()), qRgb(90, 140, 200))
          << "the style drew a frame";
    }
  }
}

TEST_F(MainFormTest, CloseQuestionYesEndsNoChangesNothing) {
  Start();
  ShowAndActivate();
  QStringList asked;
  msgbox::SetObserver([&](const QString& text) { asked << text; });
  QSignalSpy closed(form_.get(), &TMainForm::Closed);

  msgbox::SetNextAnswer(QMessageBox::No);
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(closed.count(), 0);

  msgbox::SetNextAnswer(QMessageBox::Yes);
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(asked, QStringList(2, QStringLiteral("Закрыть программу?")));
  // Nothing was said to the server on the way out.
  EXPECT_TRUE(form_->State().Queues.PeekOut() == std::nullopt);
}

TEST_F(MainFormTest, ErrorBoxHoldsTheDispatcherWhileItIsOpen) {
  Start();
  bool timerRanUnderBox = true;
  bool boxOpen = false;
  msgbox::SetObserver([&](const QString&) {
    timerRanUnderBox = form_->TurnTimer->isActive();
    boxOpen = form_->ErrorBoxOpen();
    // A line waiting in InQueue is not taken while the box is up.
    form_->State().Queues.PushIn(":x!y@z PRIVMSG #veskzone :hello");
    form_->RunTurn();
  });
  msgbox::SetNextAnswer(QMessageBox::Ok);
  form_->ShowError("\xCE\xF8\xE8\xE1\xEA\xE0");  // CP1251 bytes of a Russian word
  EXPECT_FALSE(timerRanUnderBox);
  EXPECT_TRUE(boxOpen);
  EXPECT_TRUE(form_->TurnTimer->isActive());  // the line waits for the next turn
  EXPECT_TRUE(form_->State().Queues.TakeIn().has_value());
  EXPECT_FALSE(form_->ErrorBoxOpen());
}

TEST_F(MainFormTest, ViewShowsButtonsChatAndTabsFromTheState) {
  WriteFile("botmsgs.txt", "# none\r\n");
  Start();
  ClientState& s = form_->State();
  s.SetEnabled(Button::SBYEs, true);
  s.SetImage(Button::SB2, 3);
  s.SetEnabled(Button::SB2, true);
  EXPECT_TRUE(form_->SBYEs->isEnabled());
  EXPECT_TRUE(form_->SB2->isEnabled());
  EXPECT_EQ(form_->SB2->icon().pixmap(16, 16).toImage(), IL2().Icon(3).pixmap(16, 16).toImage());

  form_->AddChatLine(std::string("<Петя> привет"_cp));
  EXPECT_EQ(form_->CL->toPlainText(), QStringLiteral("<Петя> привет"));

  // A page chosen by the logic is shown without running the page-change handler.
  s.Users.ActivePage = 2;
  s.Users.TabImage[1] = -1;
  s.Users.MLabel = "Kolya";
  s.Users.MM = {"-> hi", "<- hello"};
  s.Cfg.Nick = "Dasha";
  form_->PageChanged();
  form_->TabImagesChanged();
  form_->ConversationChanged();
  EXPECT_EQ(form_->PC->currentIndex(), 2);
  EXPECT_TRUE(form_->PC->tabIcon(1).isNull());
  EXPECT_EQ(form_->MLabel->text(), QStringLiteral("Kolya"));
  // Each line says who wrote it (lines put there without a time show none).
  EXPECT_EQ(form_->MM->toPlainText(), QStringLiteral("Kolya: hi\nDasha: hello"));
}

// Moving the splitter redraws the roles panel at the new width of the right panel.
TEST_F(MainFormTest, NarrowingTheRightPanelWrapsTheRolesEarlier) {
  WriteFile("botmsgs.txt", "# none\r\n");
  Start();
  ShowAndActivate();
  ClientState& s = form_->State();
  for (int role : {0, 1, 2, 3, 4, 5}) s.RoleCounts[static_cast<size_t>(role)] = 2;
  form_->ShowRoles();
  const QImage wide = form_->RI->Picture().copy();
  auto* splitter = Child<QSplitter>("Splitter1");
  splitter->setSizes({splitter->width() - 120, 120 - splitter->handleWidth()});
  QApplication::processEvents();
  ASSERT_LT(form_->Panel2->width(), 178);
  EXPECT_NE(form_->RI->Picture(), wide);
  // What it now shows is what the panel draws for the new width.
  form_->ShowRoles();
  const QImage narrow = form_->RI->Picture().copy();
  splitter->setSizes({splitter->width() - 120, 120 - splitter->handleWidth()});
  EXPECT_EQ(form_->RI->Picture(), narrow);
}

TEST_F(MainFormTest, SettingsButtonOpensTheSettingsWindowModally) {
  Start();
  ShowAndActivate();
  bool modal = false;
  QTimer::singleShot(0, setForm_, [&] {
    modal = setForm_->isVisible() && QApplication::activeModalWidget() == setForm_;
    setForm_->Button2->click();
  });
  Child<QToolButton>("SpeedButton3")->click();
  EXPECT_TRUE(modal);
  EXPECT_FALSE(setForm_->isVisible());
}

}  // namespace

namespace {

// Enter sends from the input that has the focus: the channel line from Edit1, nothing
// while the user list has the focus even though Edit1 still holds text.
TEST_F(MainFormTest, EnterSendsFromTheFocusedInputOnly) {
  WriteFile("botmsgs.txt", "# none\r\n");
  Start();
  ShowAndActivate();
  ClientState& s = form_->State();
  s.Cfg.Chan = "#veskzone";
  s.Cfg.Nick = "Dasha";
  s.Queues.OutQueue.clear();

  form_->ChL->setFocus();
  form_->Edit1->setText(QStringLiteral("привет"));
  form_->Button1Click();
  EXPECT_TRUE(s.Queues.OutQueue.empty());
  EXPECT_EQ(form_->Edit1->text(), QStringLiteral("привет"));

  form_->Edit1->setFocus();
  QTest::keyClick(form_->Edit1, Qt::Key_Return);
  ASSERT_EQ(s.Queues.OutQueue.size(), 1u);
  EXPECT_EQ(s.Queues.OutQueue[0], "PRIVMSG #veskzone :" + std::string("привет"_cp));
  EXPECT_TRUE(form_->Edit1->text().isEmpty());
  EXPECT_TRUE(form_->CL->toPlainText().endsWith(QStringLiteral("<Dasha> привет")));
}

}  // namespace

// A names reply of thousands of users fills ChL in one insertion per dispatcher tick,
// and a flood of chat keeps only the most recent lines of CL.
TEST_F(MainFormTest, BigNamesReplyAndChatFloodStayCheap) {
  WriteFile("botmsgs.txt", "# none\r\n");
  Start();
  ClientState& s = form_->State();
  s.Cfg.Nick = "Me";
  s.Cfg.Chan = "#veskzone";
  for (int line = 0; line < 5; ++line) {
    std::string names = ":irc.test 353 Me = #veskzone :";
    for (int i = 0; i < 200; ++i) names += "+u" + std::to_string(line * 200 + i) + " ";
    s.Queues.PushIn(names);
  }
  QSignalSpy inserted(form_->ChL->model(), &QAbstractItemModel::rowsInserted);
  form_->RunTurn();
  EXPECT_EQ(form_->ChL->count(), 1000);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(form_->ChL->item(0)->text(), QStringLiteral("u0"));
  EXPECT_EQ(form_->ChL->item(999)->text(), QStringLiteral("u999"));
  // Outside a tick a change shows at once.
  RemoveUser(s, "u0");
  EXPECT_EQ(form_->ChL->count(), 999);

  const int kept = TMainForm::kChatLinesKept;
  for (int i = 0; i < kept + 10; ++i) form_->AddChatLine("line " + std::to_string(i));
  EXPECT_EQ(form_->CL->document()->blockCount(), kept);
  EXPECT_EQ(form_->CL->document()->firstBlock().text(), QStringLiteral("line 10"));
  EXPECT_EQ(form_->CL->document()->lastBlock().text(), QStringLiteral("line %1").arg(kept + 9));

  // The lines of one tick are laid out together; the memo at its end stays there, one
  // scrolled back is not pulled to the end.
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QScrollBar* bar = form_->CL->verticalScrollBar();
  for (bool atEnd : {true, false}) {
    SCOPED_TRACE(atEnd ? "at the end" : "scrolled back");
    bar->setValue(atEnd ? bar->maximum() : 10);
    for (int i = 0; i < 300; ++i)
      s.Queues.PushIn(":Egor!e@h PRIVMSG #veskzone :tick " + std::to_string(i));
    while (form_->Session().Dispatch.Pending()) form_->RunTurn();
    EXPECT_EQ(form_->CL->document()->blockCount(), kept);
    EXPECT_EQ(form_->CL->document()->lastBlock().text(), QStringLiteral("<Egor> tick 299"));
    if (atEnd)
      EXPECT_EQ(bar->value(), bar->maximum());
    else
      EXPECT_LT(bar->value(), bar->maximum() - 100);
  }
}
