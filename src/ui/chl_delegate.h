// SPDX-License-Identifier: GPL-3.0-or-later
// The owner-draw of the channel user list ChL: 18-pixel entries, an envelope for an
// unread conversation, the nick after it.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <string_view>

struct ClientState;

// The nick of a user who left the channel (their conversation is kept).
inline const QColor kDepartedText{128, 128, 128};

void ChLDrawItem(QPainter& p, const QRect& rect, std::string_view cp1251Nick, bool unread,
                 bool selected, const QFont& font, bool departed = false);

// Reads the entry of row r from ClientState's Users.ChL[r].
class ChLDelegate : public QStyledItemDelegate {
 public:
  ChLDelegate(ClientState& state, QObject* parent = nullptr);
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  ClientState& st_;
};
