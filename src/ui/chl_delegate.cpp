// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chl_delegate.h"

#include <QPainter>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {
constexpr int kItemHeight = 18;
constexpr int kEnvelope = 28;
constexpr int kNickIndent = 16;
}  // namespace

// Background and text colours come from the selection first, then departure, so a selected
// departed user shows the selected colours, not grey.
void ChLDrawItem(QPainter& p, const QRect& rect, std::string_view nick, bool unread, bool selected,
                 const QFont& font, bool departed) {
  const QColor back = selected ? syscolor::Blue() : syscolor::Window();
  // A user who left is greyed: their conversation stays until the player closes it.
  const QColor fore = selected   ? syscolor::Window()
                      : departed ? kDepartedText
                                 : syscolor::BtnText();
  // The weight is forced to normal on a copy, so a bold view font never reaches the nick and the
  // caller's font is left as it was.
  QFont f = font;
  f.setBold(false);
  // save and restore keep the font set here from leaking into whatever the painter draws next.
  p.save();
  p.setFont(f);
  p.fillRect(rect, back);
  if (unread) IL().Draw(p, rect.left() + 1, rect.top() + 1, kEnvelope);
  TextOut(p, rect.left() + kNickIndent, rect.top() + 1, cp1251::ToQString(nick), fore, back);
  p.restore();
}

ChLDelegate::ChLDelegate(ClientState& state, QObject* parent)
    : QStyledItemDelegate(parent), st_(state) {}

void ChLDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
  const auto& users = st_.Users.ChL;
  const int row = index.row();
  // A row outside Users.ChL draws nothing rather than reading past the end of the vector.
  if (row < 0 || row >= static_cast<int>(users.size())) return;
  const ChannelUser& u = users[static_cast<size_t>(row)];
  // A user with no conversation (null Talk) never shows the envelope, whatever else is set.
  ChLDrawItem(*p, option.rect, u.Nick, u.Talk && u.Talk->Unread,
              (option.state & QStyle::State_Selected) != 0, option.font, u.Departed);
}

QSize ChLDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Every row is kItemHeight high whatever the font; the width is the view's own.
  return {option.rect.width(), kItemHeight};
}
