// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Мафия": it owns the shared state, the session driver with the
// network thread, and every control of the client; it shows what the logic asks for
// (it is the logic's View), hands each gesture to the logic by the handler's name, and
// runs the driver's timers from Qt's event loop.
#pragma once

#include <QPalette>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "logic/actions/card_gestures.h"
#include "logic/irc/client_session.h"
#include "logic/state.h"
#include "logic/view.h"
#include "ui/chat_memo.h"
#include "ui/journal_keeper.h"
#include "ui/on_demand.h"

class Board;
class EventListView;
class InfoBar;
class NoticeLine;
class Notifier;
class PhaseClock;
class OwnRoleImage;
class RolesPanel;
class RulesWindow;
class TDBG;
class TSetForm;
class SettingsModel;
class SettingsStore;
class MyGamesDialog;
struct IrcSession;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

// The window colours the client was designed with (button face background).
QPalette ClientPalette(QPalette base);
// The ground of a chat line that names the player.
inline QColor MentionBackground() {
  return QColor(255, 236, 140);
}

class TMainForm : public QWidget, public View {
  Q_OBJECT
 public:
  // Lines the chat memo CL keeps; older ones leave it (log.txt has them all). About
  // forty games of a table's chat: a long evening does not grow past them.
  static constexpr int kChatLinesKept = 2000;
  // Before the debug window is first opened, the newest lines of its echo wait for it
  // (a dozen games of traffic; log.txt has it all).
  static constexpr std::size_t kEchoHeld = 2000;

  // Creates every control and runs FormCreate. `networked` false keeps the network
  // thread out (tests of the window alone).
  explicit TMainForm(bool networked = true, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The two other windows, made after this one; the main window uses them from then on.
  void Attach(TDBG* dbg, TSetForm* setForm);
  // The settings kept in `store`: loaded and saved at every activation, and the
  // settings window built over them the first time the player opens it. The debug
  // window is built the first time it is shown.
  void UseSettings(SettingsStore& store);
  ClientState& State() { return st_; }
  IrcSession& Session();

  // Start-up: the logs, the hint handler, the template table (read once first needed or
  // after the first paint), the network thread.
  void FormCreate();
  // What the network thread reports, each report handed to the main thread's loop:
  // the debug echo to DBG, the end of a connect and of a link to connection control.
  NetThread::Hooks NetHooks();
  // One turn of the client's loop as the window runs it: the session's own turn (the
  // network thread's reports, the timers that are due, a slice of received lines), again
  // while lines wait, for one frame at most; then the screen is brought up to date and
  // the next turn is scheduled for when the session needs it. Its timer (TurnTimer) and
  // the network thread's wake-up call it; tests may too.
  void RunTurn();
  // Every activation: the stored settings into Cfg (load, then save).
  void FormActivate();
  // The game journal at `path`, kept unless the player's setting says otherwise.
  void OpenJournal(const QString& path);
  // The same once the window has first been painted, so that start-up does not wait for
  // the file; at once if a game ends or "Мои игры" opens before that.
  void OpenJournalAfterFirstPaint(const QString& path);
  JournalKeeper& Journal() { return journal_; }
  // "Мои игры": the player's record; made on first use.
  MyGamesDialog* ShowMyGames();
  // "Закрыть программу?": true lets the window close.
  bool FormCloseQuery();
  // The system asks the program to end (a signal, the end of the session): the window
  // closes as on the player's confirmed close, without asking.
  void EndAsked();

  // Handlers of the controls and timers.
  void SB1Click();
  void SB2Click();
  void SBYEsClick();
  void SBNoClick();
  void SBAllClick();
  void SBChClick();
  void SpeedButton2Click();  // SBFr
  void SpeedButton3Click();  // settings
  void SpeedButton4Click();  // open the replay log
  void SpeedButton5Click();  // test card
  void SpeedButton6Click();  // replay the next lines
  void Button1Click();       // Enter in Edit1 or ME
  void ChLDblClick();
  void PCChange();
  void Panel2Resize();
  void CTimerTimer();
  void Image1Click(TPL* record);
  void Image1MouseDown(TPL* record, Qt::MouseButton button, QPoint pos);
  void Image1MouseUp(TPL* record, Qt::MouseButton button, QPoint pos);
  void Image1DblClick(TPL* record);
  void RDblClick(TPL* record);   // the right double-click (also Shift+Enter on a card)
  void N2Click(int picture);     // the role mark items N0, N2 ... N13
  void fd1Click(QAction* item);  // the order items fd1 and N1
  void N15Click();

  // Help: what the own role does tonight and how (F1), the rules page (Shift+F1); the
  // settings button's menu holds them with the debug window.
  void ShowMyRole();
  void ShowRules();

  // Tells the player something once (in the chat memo); a repeat is not shown again.
  void TellOnce(const QString& text);

  // View
  void SetInfo(std::string_view text, bool append) override;
  void EventsChanged() override;
  void ArImages(int mode) override;
  void ShowRoles() override;
  std::unique_ptr<CardHandle> InitImage(TPL& record) override;
  void ButtonChanged(Button b) override;
  void AddChatLine(std::string_view line) override;
  void ShowError(std::string_view message) override;
  void UsersChanged() override;
  void ConversationChanged() override;
  void PageChanged() override;
  void TabImagesChanged() override;
  void ShowDebugWindow() override;
  void DebugEcho(std::string_view line) override;
  void ImageDraw(TPL& record, bool selected) override;
  void CTimerChanged(bool running) override;
  void PopupCardMenu(TPL& record, int x, int y) override;
  void SetCaption(std::string_view text) override;
  void Notify(Notification kind, std::string_view text) override;
  void PhaseBegan(uint8_t phase, bool fromStart) override;
  void CountdownStarted(int seconds) override;
  void AddChatMention(std::string_view line) override;
  void SetInfoTip(std::string_view text) override;
  void GameFinished(const GameRecord& game) override;
  void SetNotice(NoticeKind kind, std::string_view text) override;
  bool Confirm(std::string_view question) override;

  // Controls, by their names in the window design. Those of the pages behind the tabs
  // and of the replay panel are made when first shown or used.
  QWidget* Panel1;
  QToolBar* ToolBar1;
  QToolButton *SB1, *SB2, *SBYEs, *SBNo, *SBAll, *SBCh, *SBFr;
  QLabel* Label1;
  OwnRoleImage* ImRole;
  QToolButton* SpeedButton3;
  QToolButton* MyGamesButton;  // "Мои игры"
  OnDemand<QWidget> Panel5{[this] { BuildReplayPanel(); }};
  OnDemand<QToolButton> SpeedButton5{[this] { BuildReplayPanel(); }};
  OnDemand<QToolButton> SpeedButton4{[this] { BuildReplayPanel(); }};
  OnDemand<QToolButton> SpeedButton6{[this] { BuildReplayPanel(); }};
  OnDemand<QSpinBox> SpinEdit1{[this] { BuildReplayPanel(); }};
  InfoBar* Info;
  PhaseClock* Clock;   // beside the info bar
  NoticeLine* Notice;  // under the info bar
  QSplitter* Splitter1;
  QWidget* Panel2;
  QTabWidget* PC;
  QWidget *TS1, *TS2, *TS3;
  EventListView* EvView;  // SBPrev, SBNext, Ev, Ev1
  OnDemand<QListWidget> ChL{[this] { BuildUsersPage(); }};
  OnDemand<QLabel> MLabel{[this] { BuildTalkPage(); }};
  OnDemand<QToolButton> CloseTalk{[this] { BuildTalkPage(); }};  // closes the conversation
  OnDemand<QPlainTextEdit> MM{[this] { BuildTalkPage(); }};
  OnDemand<QLineEdit> ME{[this] { BuildTalkPage(); }};
  OnDemand<QToolButton> MEButton{[this] { BuildTalkPage(); }};
  OnDemand<QToolButton> SpeedButton1{[this] { BuildTalkPage(); }};
  QWidget* RIHolder;
  RolesPanel* RI;
  QSplitter* Splitter2;
  QWidget* Panel3;
  Board* SB;
  QWidget* Panel4;
  QPlainTextEdit* CL;
  QLineEdit* Edit1;
  QPushButton* Button1;
  // TurnTimer: the next turn of the client's loop, when the session needs it. CTimer:
  // the board's own (a right click's menu after a pause).
  QTimer *TurnTimer, *CTimer;
  // The card popup menu and its items, made the first time the menu is needed (null
  // until then); the mark items N2 ... N13 are found by name.
  QMenu* CardMenu();
  QMenu *PM = nullptr, *fdf1 = nullptr;
  QAction *N0 = nullptr, *fd1 = nullptr, *N1 = nullptr, *N15 = nullptr;
  // The help button beside the settings button, and the settings button's menu.
  QToolButton* HelpButton;
  QMenu* SettingsMenu;

  // Whether a modal box of ShowError is open (the dispatcher waits meanwhile).
  bool ErrorBoxOpen() const { return errorBoxes_ > 0; }

 signals:
  // The close was confirmed: the program ends.
  void Closed();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;  // Panel2Resize
  void closeEvent(QCloseEvent* e) override;

 private:
  void LayOut();
  void PlaceSplitters();  // the right panel and the chat panel at their design sizes
  void BuildTopBar();
  void BuildToolBar();  // the connect, vote and order buttons of the top bar
  void BuildRightPanel();
  void BuildReplayPanel();
  void BuildUsersPage();  // TS2
  void BuildTalkPage();   // TS3
  // The controls just made on a page that is already in view are shown with it.
  static void ShowMadeControls(QWidget* page);
  void BuildCentre();
  void BuildTimers();
  void BuildCardMenu();
  void BuildHelp();
  void WireControls();
  QToolButton* ToolButton(const char* name, int width);
  void StopNetwork();
  // The frame: the window's one addition to the session's loop. A turn works while
  // received lines wait for at most a frame before the window's loop may paint and take
  // input, so the screen is painted at most 40 times a second however many lines come,
  // a backlog is worked off at full speed (the next turn starts at once), and a line
  // after a quiet spell is painted as soon as it is handled.
  static constexpr std::chrono::milliseconds kFrame{25};
  // The next turn at `next` of the session's clock (never: TimePoint::max()).
  void ScheduleTurn(ClientSession::TimePoint next);
  // Before the window's thread sleeps: whatever the last events gave the session to do
  // (a click queued an action, a link came up) is scheduled, and the turn is shown.
  void BeforeSleep();
  bool inTurn_ = false;
  std::atomic<bool> wakePosted_{false};  // a wake-up of the network thread waits
  void RebuildUsers();
  void ShowChatInput();
  // Opens or closes the journal as Cfg.Journal now says.
  void ApplyJournalSetting();
  // Opens the journal OpenJournalAfterFirstPaint put off, if any.
  void OpenPendingJournal();
  // The history pages of earlier runs, as the journal now holds them.
  void ResetStoredPages();
  void ShowConversationTitle();
  // The clock and the info bar show whether the game waits for the player.
  void ShowTurn();

  ClientState st_;
  CardGestures gestures_{st_};
  bool networked_;
  std::unique_ptr<ClientSession> client_;
  TDBG* dbg_ = nullptr;
  TSetForm* setForm_ = nullptr;
  SettingsModel* settings_ = nullptr;
  // The traffic echoed before the debug window exists (as many lines as it keeps).
  std::deque<std::string> debugBacklog_;
  QSet<QString> told_;
  int errorBoxes_ = 0;
  // While the dispatcher runs, changes of the user list are gathered and the list is
  // rebuilt once after the tick: a names reply adds thousands of users at a time.
  bool usersBatch_ = false;
  bool usersDirty_ = false;
  // The chat lines of one tick of the dispatcher, laid out together after it.
  std::optional<ChatBatch> chatBatch_;
  void AppendChat(const QString& text, bool marked = false);
  bool closing_ = false;
  bool plainPassChecked_ = false;  // a readable stored password is protected after the first paint
  bool shown_ = false;
  QObject* hintFilter_ = nullptr;
  QObject* keysFilter_ = nullptr;
  Notifier* notifier_ = nullptr;
  RulesWindow* rules_ = nullptr;
  JournalKeeper journal_;
  QString journalPath_;
  QString pendingJournal_;  // to open after the first paint
  bool journalOn_ = false;  // the setting last applied
  MyGamesDialog* myGames_ = nullptr;
  // The picture each tool-bar button shows (by ButtonChanged's order), -1 for none.
  std::array<int, 7> buttonImage_{-1, -1, -1, -1, -1, -1, -1};
};
