// SPDX-License-Identifier: GPL-3.0-or-later
// The debug window: its raw line input, and the traffic echoed by the network thread.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "ui/qt_app.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "logic/irc/line_queues.h"
#include "ui/dbg_form.h"
#include "ui/main_form.h"

namespace {

class DbgTest : public ::testing::Test {
 protected:
  QApplication& app = App();
  LineQueues queues;
  TDBG dbg{[this](std::string_view line) { queues.Queue(std::string(line)); }};
};

TEST_F(DbgTest, WindowStartsHiddenWithItsControls) {
  EXPECT_EQ(dbg.windowTitle(), QStringLiteral("Debug"));
  EXPECT_EQ(dbg.size(), QSize(649, 316));
  EXPECT_FALSE(dbg.isVisible());
  EXPECT_TRUE(dbg.Edit1->font().bold());
  EXPECT_EQ(dbg.ListBox1->count(), 0);
  EXPECT_EQ(dbg.Out->maximumBlockCount(), TDBG::kKeptLines);
}

// Enter sends what is typed as one raw line, an empty line included, and empties
// the input.
TEST_F(DbgTest, EnterQueuesTheTypedLineAsItIs) {
  dbg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dbg));
  const char* const typed[] = {"JOIN #veskzone", "", "  PRIVMSG x :two  spaces "};
  for (const char* line : typed) {
    dbg.Edit1->setText(QString::fromLatin1(line));
    QTest::keyClick(dbg.Edit1, Qt::Key_Return);
    EXPECT_TRUE(dbg.Edit1->text().isEmpty());
  }
  for (const char* line : typed) {
    auto out = queues.PeekOut();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, line);
    queues.PopOut();
  }
  EXPECT_FALSE(queues.PeekOut().has_value());
}

// The network thread's echo reaches Out through the main window's loop, in order.
TEST_F(DbgTest, EchoOfTheNetworkThreadReachesOutInOrder) {
  // The window makes its logs in the working folder: a scratch one.
  QTemporaryDir work;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  TMainForm form(false);
  QDir::setCurrent(previous);
  TDBG* echoDbg = new TDBG([](std::string_view) {}, &form);
  form.Attach(echoDbg, nullptr);
  echoDbg->show();
  const NetThread::Hooks hooks = form.NetHooks();
  std::thread net([&hooks] {
    for (int i = 0; i < 500; ++i) hooks.Echo("line " + std::to_string(i));
    hooks.Echo(">>> PRIVMSG #veskzone :\xEF\xF0\xE8\xE2\xE5\xF2");  // CP1251 "привет"
  });
  net.join();
  EXPECT_TRUE(echoDbg->Out->toPlainText().isEmpty()) << "nothing is shown from the other thread";
  QApplication::processEvents();
  QApplication::processEvents();  // the batch laid out on the next turn
  const QStringList lines = echoDbg->Out->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 501);
  EXPECT_EQ(lines[0], QStringLiteral("line 0"));
  EXPECT_EQ(lines[499], QStringLiteral("line 499"));
  EXPECT_EQ(lines[500], QStringLiteral(">>> PRIVMSG #veskzone :привет"));
}

// A hidden debug window lays out nothing: it keeps the most recent lines and shows
// them when it is opened; a shown one keeps no more than its bound either.
TEST_F(DbgTest, TrafficViewIsBoundedAndFilledOnlyWhenShown) {
  const int total = TDBG::kKeptLines + 2500;
  for (int i = 0; i < total; ++i) dbg.AddLine("line " + std::to_string(i));
  EXPECT_EQ(dbg.Out->blockCount(), 1) << "nothing laid out while hidden";
  EXPECT_EQ(dbg.Waiting(), static_cast<std::size_t>(TDBG::kKeptLines));

  dbg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dbg));
  EXPECT_EQ(dbg.Out->blockCount(), TDBG::kKeptLines);
  EXPECT_EQ(dbg.Out->document()->firstBlock().text(), QStringLiteral("line 2500"));
  EXPECT_EQ(dbg.Out->document()->lastBlock().text(), QStringLiteral("line %1").arg(total - 1));

  for (int i = 0; i < 3; ++i) dbg.AddLine("more " + std::to_string(i));
  QApplication::processEvents();
  EXPECT_EQ(dbg.Out->blockCount(), TDBG::kKeptLines);
  EXPECT_EQ(dbg.Out->document()->lastBlock().text(), QStringLiteral("more 2"));
  EXPECT_EQ(dbg.Waiting(), 0u);
}

}  // namespace
