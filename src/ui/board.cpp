// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/system_colors.h"

namespace {

// The record's side of a card: hiding it hides the widget, freeing it frees the widget
// (unless the board went first and took its children along).
class CardWidgetHandle : public CardHandle {
 public:
  explicit CardWidgetHandle(PlayerCard* card) : card_(card) {}
  // If the board was destroyed first and took the card with it, the QPointer has become null and
  // deleting null does nothing, so the card is never freed twice.
  ~CardWidgetHandle() override { delete card_.data(); }
  void Hide() override {
    if (card_) card_->hide();
  }
  PlayerCard* Card() const { return card_.data(); }

 private:
  QPointer<PlayerCard> card_;
};

// Columns are width / 192 while cards step 190 apart, e.g. a 552-pixel board gives 2 columns
// needing 2 * 190 + 10 = 390 pixels.
constexpr int kColumnDivisor = 192;
constexpr int kStepX = 190;
constexpr int kStepY = 50;
constexpr int kMargin = 10;

}  // namespace

PlayerCard::PlayerCard(QWidget* parent, TPL* record) : QWidget(parent), tag_(record) {
  setFixedSize(kCardSize);
  // paintEvent covers the card with its picture, so Qt skips erasing the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Reached by Tab and the arrows; a click does not take the focus from the chat input.
  setFocusPolicy(Qt::TabFocus);
}

void PlayerCard::Draw(bool selected, bool accused) {
  const qreal dpr = devicePixelRatioF();
  Look look{.name = tag_->Name,
            .number = tag_->Number,
            .roleIcon = tag_->RoleIcon,
            .votes = tag_->Votes,
            .departed = tag_->Departed,
            .selected = selected,
            .accused = accused,
            .mine = tag_->Mine,
            .pixelRatio = dpr};
  // drawn_ starts with a pixel ratio of 0, so the first call always draws; later calls with an
  // identical Look return without repainting or touching the accessible name.
  if (look == drawn_) return;
  if (picture_.isNull() || picture_.devicePixelRatio() != dpr) {
    // The image is reallocated only when the screen's pixel ratio changes; at a ratio of 1.5 a 180
    // x 40 card becomes a 270 x 60 image that still paints at 180 x 40.
    picture_ = QImage(kCardSize * dpr, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(dpr);
  }
  QPainter p(&picture_);
  // texts_ is handed to PaintCard so laid-out name, number, votes and mark texts are reused until
  // their values change.
  PaintCard(p, *tag_, selected, accused, texts_);
  p.end();
  update();
  // What a screen reader says of the card: the name and the number it shows.
  if (look.name != drawn_.name || look.number != drawn_.number || accused != drawn_.accused) {
    QString name = cp1251::ToQString(tag_->Name);
    if (tag_->Number > 0) name += QStringLiteral(", номер %1").arg(tag_->Number);
    if (accused) name += QStringLiteral(", обвиняемый");
    if (accessibleName() != name) setAccessibleName(name);
  }
  drawn_ = std::move(look);
}

void PlayerCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

void PlayerCard::mousePressEvent(QMouseEvent* e) {
  // pressed_ records a left press that began on this card, so a release counts as a click only
  // when both ends happened here.
  pressed_ = e->button() == Qt::LeftButton;
  emit MouseDown(this, e->button(), e->position().toPoint());
}

void PlayerCard::mouseReleaseEvent(QMouseEvent* e) {
  // Dragging off the card before releasing cancels the click, but MouseUp is still emitted.
  const bool click =
      pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked(this);
  emit MouseUp(this, e->button(), e->position().toPoint());
}

void PlayerCard::mouseDoubleClickEvent(QMouseEvent* e) {
  // DoubleClicked is emitted before the second press is forwarded, so listeners see DoubleClicked,
  // then MouseDown, then the release.
  if (e->button() == Qt::LeftButton) emit DoubleClicked(this);
  // The second press of a double click is a press like any other.
  mousePressEvent(e);
}

Board::Board(QWidget* parent, ClientState& state) : QScrollArea(parent), st_(state) {
  setObjectName(QStringLiteral("SB"));
  resize(552, 357);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("SBContent"));
  content_->resize(552, 357);
  // Cards are child widgets and receive their own mouse events, so the filter on the content sees
  // only presses on empty board space.
  content_->installEventFilter(this);
  QPalette pal = content_->palette();
  pal.setColor(QPalette::Window, syscolor::BtnFace());
  content_->setPalette(pal);
  content_->setAutoFillBackground(true);
  setWidget(content_);
  // The content's size is set by ArImages rather than by the viewport, so the content can be
  // larger than the view and scroll.
  setWidgetResizable(false);
}

std::unique_ptr<CardHandle> Board::InitImage(TPL& record) {
  auto* card = new PlayerCard(content_, &record);
  // The card sits at (0, 0) until the next ArImages places it.
  card->move(0, 0);
  // Each lambda turns the card into its record via Tag, so Board's signals carry records rather
  // than widgets.
  connect(card, &PlayerCard::Clicked, this, [this](PlayerCard* c) { emit Image1Click(c->Tag()); });
  connect(card, &PlayerCard::MouseDown, this, [this](PlayerCard* c, Qt::MouseButton b, QPoint pt) {
    emit Image1MouseDown(c->Tag(), b, pt);
  });
  connect(card, &PlayerCard::MouseUp, this, [this](PlayerCard* c, Qt::MouseButton b, QPoint pt) {
    emit Image1MouseUp(c->Tag(), b, pt);
  });
  connect(card, &PlayerCard::DoubleClicked, this,
          [this](PlayerCard* c) { emit Image1DblClick(c->Tag()); });
  // Accusation is decided by pointer identity with AccusedCard, here and in every redraw.
  card->Draw(false, &record == st_.AccusedCard);
  card->show();
  return std::make_unique<CardWidgetHandle>(card);
}

PlayerCard* Board::CardOf(const TPL& record) {
  // dynamic_cast yields null for an empty handle or one not made by InitImage, so such records
  // simply have no card.
  const auto* h = dynamic_cast<const CardWidgetHandle*>(record.Card.get());
  return h ? h->Card() : nullptr;
}

int Board::Columns() const {
  return std::max(1, width() / kColumnDivisor);
}

void Board::ImageDraw(TPL& record, bool selected) {
  if (PlayerCard* card = CardOf(record)) card->Draw(selected, &record == st_.AccusedCard);
}

void Board::ArImages(int mode) {
  if (mode != 1) return;
  const int columns = Columns();
  const int count = static_cast<int>(st_.Players.size());
  // rows rounds up: 5 players in 2 columns need 3 rows, giving needW = 2 * 190 + 10 = 390 and
  // needH = 3 * 50 + 10 = 160.
  const int rows = (count + columns - 1) / columns;
  // Cards sit at fixed places in the content; the content grows to hold them and the
  // vertical scroll position is kept, so a card keeps its place in the scrolled content.
  const int scrollY = verticalScrollBar()->value();
  const QSize view = viewport()->size();
  // With fewer players than columns the width covers only the players present; the content never
  // shrinks below the viewport.
  const int needW = std::min(count, columns) * kStepX + kMargin;
  const int needH = rows * kStepY + kMargin;
  const QSize content(std::max(view.width(), needW), std::max(view.height(), needH));
  if (content_->size() != content) content_->resize(content);
  for (int i = 0; i < count; ++i) {
    TPL& rec = *st_.Players[static_cast<size_t>(i)];
    PlayerCard* card = CardOf(rec);
    // A record without a card still keeps its slot, so the remaining cards stay at their index
    // positions.
    if (!card) continue;
    // Placement is row-major: with 2 columns index 3 lands at (1 * 190 + 10, 1 * 50 + 10) = (200,
    // 60).
    const QPoint place((i % columns) * kStepX + kMargin, (i / columns) * kStepY + kMargin);
    if (card->pos() != place) card->move(place);
    card->Draw(&rec == st_.SelectedCard, &rec == st_.AccusedCard);
    if (card->isHidden()) card->show();
  }
  // Resizing the content can move the scroll bar, so the saved position is restored after the
  // cards are placed.
  if (verticalScrollBar()->value() != scrollY) verticalScrollBar()->setValue(scrollY);
}

void Board::SBClick() {
  st_.SelectedCard = nullptr;
  // A full relayout redraws the card that was selected before, now unselected.
  ArImages(1);
}

void Board::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  SBResize();
}

bool Board::eventFilter(QObject* watched, QEvent* e) {
  if (watched == content_) {
    if (e->type() == QEvent::MouseButtonPress) {
      contentPressed_ = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(e);
      // The same press-and-release rule as a card's click applies, so a drag that ends outside the
      // content is not a click.
      const bool click = contentPressed_ && me->button() == Qt::LeftButton &&
                         content_->rect().contains(me->position().toPoint());
      contentPressed_ = false;
      if (click) SBClick();
    }
  }
  // The event is never consumed; the content and the scroll area still handle it normally.
  return QScrollArea::eventFilter(watched, e);
}
