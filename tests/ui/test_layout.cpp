// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout grows with it, stays whole at its smallest, reads an event line
// at its first size, and keeps the player's splitters from one run to the next.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "logic/display/event_list.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"
#include "ui/event_list_view.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/phase_clock.h"
#include "ui/qt_app.h"
#include "ui/roles_panel.h"
#include "ui/window_memory.h"

namespace {

class Layout : public ::testing::Test {
 protected:
  // The working folder becomes a temporary one for the whole test, so files the form writes land
  // there; the destructor restores the previous folder.
  Layout() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
  }
  ~Layout() override { QDir::setCurrent(previous_); }
  std::unique_ptr<TMainForm> Shown() {
    auto form = std::make_unique<TMainForm>(false);
    form->show();
    // Waiting for exposure makes the widget sizes read afterwards the laid-out ones, not the sizes
    // before the first show.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  static void Resize(TMainForm& f, QSize size) {
    f.resize(size);
    // Processing events lets the layouts apply the new size before the caller measures anything.
    QApplication::processEvents();
  }
  // Whether `w` is shown whole inside the window.
  static bool Whole(TMainForm& f, QWidget* w) {
    // The widget's rectangle is taken in the window's coordinates, so a part cut off at any edge
    // or hidden fails.
    const QRect in(w->mapTo(&f, QPoint(0, 0)), w->size());
    return w->isVisible() && f.rect().contains(in);
  }

  QTemporaryDir work_;
  QString previous_;
};

TEST_F(Layout, ChatAndEventListTakeTheirShareOfALargerWindow) {
  auto f = Shown();
  QListWidget* ev = f->EvView->Ev();
  const QSize chat = f->CL->size();
  const QSize events = ev->size();
  // The margins of 50 and 200 pixels show that the extra space goes to the chat and the event
  // list, not only to fixed parts.
  Resize(*f, QSize(1200, 850));
  EXPECT_GT(f->CL->height(), chat.height() + 50);
  EXPECT_GT(f->CL->width(), chat.width());
  EXPECT_GT(ev->width(), events.width() + 50);
  EXPECT_GT(ev->height(), events.height() + 200);
}

TEST_F(Layout, AtTheSmallestSizeTheBarClockAndRolesStayWhole) {
  auto f = Shown();
  // 200x150 is below the minimum, so the window stops at its minimum size, which the next line
  // checks.
  Resize(*f, QSize(200, 150));
  EXPECT_EQ(f->size(), f->minimumSize());
  f->State().Game.Phase = PhaseFinalVote;
  // The clock ticks once in PhaseFinalVote before the layout is measured.
  f->Clock->Tick();
  QApplication::processEvents();
  QWidget* const parts[] = {f->SB1,    f->SB2,          f->SBYEs,      f->SBNo,
                            f->SBAll,  f->SBCh,         f->SBFr,       f->Label1,
                            f->ImRole, f->SpeedButton3, f->HelpButton, f->Clock,
                            f->Info,   f->RIHolder,     f->CL,         f->Edit1};
  for (QWidget* w : parts) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(Whole(*f, w));
  }
  const QRect clock(f->Clock->mapTo(f.get(), QPoint(0, 0)), f->Clock->size());
  const QRect help(f->HelpButton->mapTo(f.get(), QPoint(0, 0)), f->HelpButton->size());
  // At the minimum size the clock and the help button must not overlap, even though each is whole.
  EXPECT_FALSE(clock.intersects(help));
  EXPECT_EQ(f->RIHolder->height(), 52);
}

// At the first size a death line reads whole: the cause, the pictures and the name.
TEST_F(Layout, AnEventLineReadsWholeAtTheFirstSize) {
  auto f = Shown();
  QListWidget* ev = f->EvView->Ev();
  const QFontMetrics fm(ev->font());
  // The width of a drawn line is 1 pixel, the cause text, two 14-pixel pictures, the name and two
  // more 14-pixel pictures; all of it must fit the viewport at the first size.
  const int drawn = 1 + fm.horizontalAdvance(QStringLiteral("Поработал маньяк.")) + 2 * 14 +
                    fm.horizontalAdvance(QStringLiteral("Borislav_1")) + 2 * 14;
  EXPECT_LE(drawn, ev->viewport()->width());
}

TEST_F(Layout, SplittersAreKeptBetweenRuns) {
  // The settings folder outlives both windows; the first window is destroyed at the end of the
  // inner block, before the second is made.
  QTemporaryDir config;
  QList<int> side, chat;
  {
    auto f = Shown();
    Resize(*f, QSize(1000, 700));
    f->Splitter1->setSizes({600, 394});
    f->Splitter2->setSizes({400, 200});
    // The sizes are read back after setSizes because the splitter may adjust them; the restored
    // splitters are compared with these values, not with the requested ones.
    side = f->Splitter1->sizes();
    chat = f->Splitter2->sizes();
    SettingsStore store(config.path());
    SaveLayout(*f, store);
  }
  auto f = Shown();
  SettingsStore store(config.path());
  RestoreLayout(*f, store);
  QApplication::processEvents();
  // Restoring also brings back the window's size of 1000x700, not only the splitters.
  EXPECT_EQ(f->size(), QSize(1000, 700));
  EXPECT_EQ(f->Splitter1->sizes(), side);
  EXPECT_EQ(f->Splitter2->sizes(), chat);
}

}  // namespace
