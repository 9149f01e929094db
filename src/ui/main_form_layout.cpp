// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window, at their places of the window design.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "logic/actions/card_menu.h"
#include "logic/display/guide.h"
#include "logic/irc/client_session.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/card_painter.h"
#include "ui/chl_delegate.h"
#include "ui/event_list_view.h"
#include "ui/grip_splitter.h"
#include "ui/image_list.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/notice_line.h"
#include "ui/phase_clock.h"
#include "ui/roles_panel.h"
#include "ui/system_colors.h"
#include "ui/tips.h"
#include "ui/wins_chart.h"

namespace {

constexpr int kTopBarHeight = 66;  // tool bar row, the info bar and the notice line under it
// Wide enough that an event line reads whole at the default size, and the board keeps
// its two columns of cards.
constexpr int kRightPanelWidth = 240;
// What a larger window gives each side: the board three parts, the side panel one; the
// board three parts, the chat one.
constexpr int kBoardShare = 3;
constexpr int kSideShare = 1;
constexpr int kChatShare = 1;
constexpr int kMinimumHeight = 420;
constexpr int kRolesHeight = 52;
constexpr int kChatHeight = 84;
constexpr int kSettingsPicture = 7;  // gear wheels of IL2
const int kTabPictures[3] = {27, 24, 28};

template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace

QPalette ClientPalette(QPalette base) {
  for (auto role : {QPalette::Window, QPalette::Button}) base.setColor(role, syscolor::BtnFace());
  // Text colours only where the control is usable: disabled text stays greyed.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    base.setColor(group, QPalette::WindowText, syscolor::BtnText());
    base.setColor(group, QPalette::ButtonText, syscolor::BtnText());
    base.setColor(group, QPalette::Highlight, syscolor::Highlight());
  }
  return base;
}

QToolButton* TMainForm::ToolButton(const char* name, int width) {
  auto* b = Named(new QToolButton(ToolBar1), name);
  b->setFixedSize(width, 23);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  ToolBar1->addWidget(b);
  return b;
}

void TMainForm::BuildToolBar() {
  ToolBar1 = Named(new QToolBar(Panel1), "ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setContentsMargins(0, 0, 0, 0);
  ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
  ToolBar1->layout()->setSpacing(0);
  SB1 = ToolButton("SB1", 24);
  SB2 = ToolButton("SB2", 24);
  ToolBar1->addSeparator();
  SBYEs = ToolButton("SBYEs", 40);
  SBYEs->setText(QStringLiteral("ДА"));
  SBNo = ToolButton("SBNo", 40);
  SBNo->setText(QStringLiteral("НЕТ"));
  SBAll = ToolButton("SBAll", 40);
  SBAll->setText(QStringLiteral("Все"));
  ToolBar1->addSeparator();
  SBCh = ToolButton("SBCh", 68);
  SBCh->setText(QStringLiteral("Замена"));
  QPalette black = SBCh->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive})
    black.setColor(group, QPalette::ButtonText, syscolor::Black());
  SBCh->setPalette(black);
  SBFr = ToolButton("SBFr", 65);
  SBFr->setText(QStringLiteral("Фраза"));
  for (Button b : {Button::SB1, Button::SB2, Button::SBYEs, Button::SBNo, Button::SBAll,
                   Button::SBCh, Button::SBFr})
    ButtonChanged(b);
  ToolBar1->setGeometry(2, 1, ToolBar1->sizeHint().width(), 24);
}

void TMainForm::BuildReplayPanel() {
  // The maintainers' replay panel: there, but never shown.
  auto* panel = Named(new QWidget(Panel1), "Panel5");
  panel->hide();
  panel->setGeometry(480, 1, 150, 24);
  Panel5.Set(panel);
  SpeedButton5.Set(Named(new QToolButton(panel), "SpeedButton5"));
  SpeedButton5->setGeometry(0, 0, 23, 23);
  SpeedButton4.Set(Named(new QToolButton(panel), "SpeedButton4"));
  SpeedButton4->setGeometry(24, 0, 23, 23);
  SpeedButton6.Set(Named(new QToolButton(panel), "SpeedButton6"));
  SpeedButton6->setGeometry(48, 0, 23, 23);
  SpinEdit1.Set(Named(new QSpinBox(panel), "SpinEdit1"));
  SpinEdit1->setRange(1, 10);
  SpinEdit1->setValue(1);
  SpinEdit1->setGeometry(74, 0, 50, 23);
  connect(SpeedButton4, &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TMainForm::SpeedButton5Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TMainForm::SpeedButton6Click);
  tips::ExplainReplayPanel(*this);
}

void TMainForm::BuildTopBar() {
  Panel1 = Named(new QWidget(this), "Panel1");
  Panel1->setFixedHeight(kTopBarHeight);
  BuildToolBar();

  Label1 = Named(new QLabel(QStringLiteral("роль:"), Panel1), "Label1");
  Label1->setGeometry(376, 4, 40, 19);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ImRole = new OwnRoleImage(Panel1, st_);
  ImRole->move(421, 4);

  SpeedButton3 = Named(new QToolButton(Panel1), "SpeedButton3");
  SpeedButton3->setGeometry(446, 2, 24, 23);
  SpeedButton3->setAutoRaise(true);
  SpeedButton3->setFocusPolicy(Qt::NoFocus);
  SpeedButton3->setIcon(IL2().Icon(kSettingsPicture));
  SpeedButton3->setIconSize(QSize(16, 16));

  MyGamesButton = Named(new QToolButton(Panel1), "MyGamesButton");
  MyGamesButton->setGeometry(472, 2, 24, 23);
  MyGamesButton->setAutoRaise(true);
  MyGamesButton->setFocusPolicy(Qt::NoFocus);
  MyGamesButton->setIcon(MyGamesIcon());
  MyGamesButton->setIconSize(QSize(16, 16));
  MyGamesButton->setToolTip(QStringLiteral("Мои игры: счёт побед и поражений, последние игры"));
  MyGamesButton->setAccessibleName(QStringLiteral("Мои игры"));

  // The info bar stretches with the window: 3 pixels in from the left, 13 from the right.
  // Right above its right end, beside the tool bar's buttons, the phase clock.
  Info = new InfoBar(Panel1);
  Info->setFixedHeight(20);
  Clock = new PhaseClock(st_.Game, Panel1);
  Clock->setFixedHeight(19);
  auto* clockRow = new QHBoxLayout;
  clockRow->addStretch(1);
  clockRow->addWidget(Clock);
  auto* bar = new QVBoxLayout(Panel1);
  bar->setContentsMargins(3, 4, 13, 3);
  bar->setSpacing(3);
  bar->addLayout(clockRow);
  bar->addWidget(Info);
  // Under the bar, what the bot told the player alone stays readable.
  Notice = new NoticeLine(Panel1);
  Notice->setFont(CanvasFont(8, false));
  Notice->setFixedHeight(14);
  bar->addWidget(Notice);
}

void TMainForm::BuildRightPanel() {
  Panel2 = Named(new QWidget(Splitter1), "Panel2");
  Panel2->setMinimumWidth(60);
  PC = Named(new QTabWidget(Panel2), "PC");
  PC->setIconSize(QSize(14, 14));
  PC->setDocumentMode(false);

  TS1 = Named(new QWidget, "TS1");
  EvView = new EventListView(TS1, st_);
  auto* ts1 = new QVBoxLayout(TS1);
  ts1->setContentsMargins(2, 2, 2, 2);
  ts1->addWidget(EvView);

  // The other two pages are filled when first shown or used.
  TS2 = Named(new QWidget, "TS2");
  TS2->installEventFilter(this);
  TS3 = Named(new QWidget, "TS3");
  TS3->installEventFilter(this);

  PC->addTab(TS1, QString());
  PC->addTab(TS2, QString());
  PC->addTab(TS3, QString());
  for (int i = 0; i < 3; ++i) PC->setTabIcon(i, IL().Icon(kTabPictures[i]));

  // The roles panel picture is 300 wide; the panel shows what fits of it.
  RIHolder = Named(new QWidget(Panel2), "RIHolder");
  RIHolder->setFixedHeight(kRolesHeight);
  RI = new RolesPanel(RIHolder, st_);
  RI->move(1, 0);

  auto* col = new QVBoxLayout(Panel2);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  col->addWidget(PC, 1);
  col->addWidget(RIHolder);
}

void TMainForm::ShowMadeControls(QWidget* page) {
  if (!page->isVisible()) return;
  for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
}

void TMainForm::BuildUsersPage() {
  auto* list = Named(new QListWidget(TS2), "ChL");
  ChL.Set(list);
  list->setItemDelegate(new ChLDelegate(st_, list));
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* ts2 = new QVBoxLayout(TS2);
  ts2->setContentsMargins(2, 2, 2, 2);
  ts2->addWidget(list);
  connect(list, &QListWidget::currentRowChanged, this,
          [this](int row) { st_.Users.Selected = row; });
  connect(list, &QListWidget::itemDoubleClicked, this, &TMainForm::ChLDblClick);
  tips::ExplainUsersPage(*this);
  ShowMadeControls(TS2);
  RebuildUsers();
}

void TMainForm::BuildTalkPage() {
  MLabel.Set(Named(new QLabel(TS3), "MLabel"));
  QPalette teal = MLabel->palette();
  teal.setColor(QPalette::WindowText, syscolor::Teal());
  MLabel->setPalette(teal);
  MM.Set(Named(new QPlainTextEdit(TS3), "MM"));
  MM->setReadOnly(true);
  MM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ME.Set(Named(new QLineEdit(TS3), "ME"));
  // Left over from the window design; Enter in ME is the way to send.
  MEButton.Set(Named(new QToolButton(TS3), "MEButton"));
  MEButton->hide();
  SpeedButton1.Set(Named(new QToolButton(TS3), "SpeedButton1"));
  SpeedButton1->hide();
  auto* ts3 = new QVBoxLayout(TS3);
  ts3->setContentsMargins(2, 2, 2, 2);
  ts3->setSpacing(2);
  // The player closes a conversation here; that of a partner who left goes with it.
  CloseTalk.Set(Named(new QToolButton(TS3), "CloseTalk"));
  CloseTalk->setText(QStringLiteral("✕"));
  CloseTalk->setAutoRaise(true);
  CloseTalk->setToolTip(QStringLiteral("Закрыть разговор"));
  CloseTalk->setAccessibleName(QStringLiteral("Закрыть разговор"));
  CloseTalk->setEnabled(false);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, 0, 0, 0);
  head->addWidget(MLabel, 1);
  head->addWidget(CloseTalk);
  ts3->addLayout(head);
  ts3->addWidget(MM, 1);
  ts3->addWidget(ME);
  connect(ME, &QLineEdit::returnPressed, this, &TMainForm::Button1Click);
  connect(CloseTalk, &QToolButton::clicked, this, [this] { CloseConversation(st_); });
  tips::ExplainTalkPage(*this);
  ShowMadeControls(TS3);
  ConversationChanged();
}

void TMainForm::BuildCentre() {
  Panel3 = Named(new QWidget(Splitter1), "Panel3");
  Splitter2 = Named(new GripSplitter(Qt::Vertical, Panel3), "Splitter2");
  Splitter2->setChildrenCollapsible(false);
  SB = new Board(Splitter2, st_);

  Panel4 = Named(new QWidget(Splitter2), "Panel4");
  CL = Named(new QPlainTextEdit(Panel4), "CL");
  CL->setReadOnly(true);
  // The chat memo keeps its most recent lines only; everything stays in log.txt, and a
  // busy or hostile channel must not grow the window without bound.
  CL->setMaximumBlockCount(kChatLinesKept);
  CL->setMinimumHeight(24);  // the chat panel may be made small with its splitter
  CL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Edit1 = Named(new QLineEdit(Panel4), "Edit1");
  // The default button lies out of sight; Enter in an input is the way to reach it.
  Button1 = Named(new QPushButton(QStringLiteral("OK"), Panel4), "Button1");
  Button1->setDefault(true);
  Button1->hide();
  auto* chat = new QVBoxLayout(Panel4);
  chat->setContentsMargins(0, 0, 0, 0);
  chat->setSpacing(2);
  chat->addWidget(CL, 1);
  chat->addWidget(Edit1);

  Splitter2->addWidget(SB);
  Splitter2->addWidget(Panel4);
  Splitter2->setStretchFactor(0, kBoardShare);
  Splitter2->setStretchFactor(1, kChatShare);
  auto* centre = new QVBoxLayout(Panel3);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(Splitter2);
}

void TMainForm::BuildTimers() {
  auto timer = [this](const char* name, int ms, bool on, bool once) {
    auto* t = Named(new QTimer(this), name);
    t->setInterval(ms);
    t->setSingleShot(once);
    if (on) t->start();
    return t;
  };
  // The session says when it next needs to run: one timer, set each time for then
  // (RunTurn, ScheduleTurn). CTimer is the board's own (a right click's menu).
  TurnTimer = timer("TurnTimer", 0, false, true);
  TurnTimer->setTimerType(Qt::PreciseTimer);
  CTimer = timer("CTimer", 350, false, true);
}

QMenu* TMainForm::CardMenu() {
  if (!PM) BuildCardMenu();
  return PM;
}

void TMainForm::BuildCardMenu() {
  PM = Named(new QMenu(this), "PM");
  fdf1 = Named(PM->addMenu(QStringLiteral("Назначить роль")), "fdf1");
  // N0 takes the mark away; N2 ... N13 put the marks of roles 0 to 11, each named
  // beside its picture.
  N0 = Named(
      fdf1->addAction(IL().Icon(kNoMarkPicture), cp1251::ToQString(guide::MarkItemCaption(-1))),
      "N0");
  connect(N0, &QAction::triggered, this, [this] { N2Click(kNoMarkPicture); });
  for (int role = 0; role < 12; ++role) {
    const QByteArray name = "N" + QByteArray::number(role + 2);
    QAction* item =
        Named(fdf1->addAction(IL().Icon(role), cp1251::ToQString(guide::MarkItemCaption(role))),
              name.constData());
    connect(item, &QAction::triggered, this, [this, role] { N2Click(role); });
  }
  fd1 = Named(PM->addAction(QStringLiteral("Заказ киллеру")), "fd1");
  fd1->setData(kKillerOrderTag);
  N1 = Named(PM->addAction(QStringLiteral("Заказ телохранителю")), "N1");
  N1->setData(0);
  N15 = Named(PM->addAction(QStringLiteral("Сообщения")), "N15");
  connect(fd1, &QAction::triggered, this, [this] { fd1Click(fd1); });
  connect(N1, &QAction::triggered, this, [this] { fd1Click(N1); });
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
}

void TMainForm::LayOut() {
  setPalette(ClientPalette(palette()));
  setAutoFillBackground(true);
  resize(743, 527);

  BuildTopBar();
  Splitter1 = Named(new GripSplitter(Qt::Horizontal, this), "Splitter1");
  Splitter1->setChildrenCollapsible(false);
  BuildCentre();
  BuildRightPanel();
  Splitter1->setStretchFactor(0, kBoardShare);
  Splitter1->setStretchFactor(1, kSideShare);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addWidget(Panel1);
  main->addWidget(Splitter1, 1);
  PlaceSplitters();
  BuildTimers();
  BuildHelp();
  SpeedButton3->resize(36, 23);  // with the arrow of its menu
  HelpButton->setGeometry(484, 2, 24, 23);
  // The whole top bar (buttons, the own role, the clock beside them) and the roles
  // panel stay in view however small the window is made.
  const int barRight = HelpButton->geometry().right() + 8 + Clock->minimumWidth() + 13;
  setMinimumSize(barRight, kMinimumHeight);
}

void TMainForm::PlaceSplitters() {
  layout()->activate();
  Splitter1->setSizes(
      {Splitter1->width() - kRightPanelWidth - Splitter1->handleWidth(), kRightPanelWidth});
  Splitter2->setSizes({Splitter2->height() - kChatHeight - Splitter2->handleWidth(), kChatHeight});
}
