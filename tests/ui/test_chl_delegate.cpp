// SPDX-License-Identifier: GPL-3.0-or-later
// The channel user list's entries: colours, the unread envelope, the nick's place.
#include <gtest/gtest.h>

#include "ui/qt_app.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/chl_delegate.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {

// The magenta fill makes any pixel the entry leaves unpainted fail the window-colour checks; the
// bold font is handed in so the test can show the nick is still drawn regular.
QImage Entry(std::string_view nick, bool unread, bool selected) {
  QImage img(120, 18, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  ChLDrawItem(p, img.rect(), nick, unread, selected, CanvasFont(8, true));
  return img;
}

// Thin regular strokes are blended at their edges: look for a pixel close to c.
bool HasColour(const QImage& img, QRect area, QColor c) {
  // Closeness is the summed channel difference, so (30, 30, 30) against black sums to exactly 90
  // and does not count.
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const QColor p = img.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
              std::abs(p.blue() - c.blue()) <
          90)
        return true;
    }
  return false;
}

}  // namespace

TEST(ChLDrawItem, ColoursEnvelopeAndNick) {
  App();
  const std::string_view nick = "Вася"_cp;
  const QImage plain = Entry(nick, false, false);
  const QImage selected = Entry(nick, false, true);
  const QImage unread = Entry(nick, true, false);
  // (110, 9) lies past the nick, so it shows the entry's background: window colour when plain,
  // blue when selected.
  EXPECT_EQ(plain.pixelColor(110, 9), syscolor::Window());
  EXPECT_EQ(selected.pixelColor(110, 9), syscolor::Blue());
  // The nick from x = 16, regular weight, in button text (window colour when selected).
  EXPECT_TRUE(HasColour(plain, {16, 1, 30, 16}, syscolor::BtnText()));
  EXPECT_TRUE(HasColour(selected, {16, 1, 30, 16}, syscolor::Window()));
  // The first 16 columns are the envelope's place, and they stay the plain background when the
  // entry is not unread.
  for (int x = 0; x < 16; ++x) ASSERT_EQ(plain.pixelColor(x, 8), syscolor::Window()) << x;
  QImage regular = plain;
  {
    QPainter p(&regular);
    p.fillRect(regular.rect(), syscolor::Window());
    p.setFont(CanvasFont(8, false));
    TextOut(p, 16, 1, cp1251::ToQString(nick), syscolor::BtnText(), syscolor::Window());
  }
  // Pixel-for-pixel equality with a regular-weight TextOut at (16, 1) proves the bold font passed
  // to ChLDrawItem is not used for the nick.
  EXPECT_EQ(plain, regular);
  // The envelope at (1, 1), drawn transparent on the entry's colour.
  QImage envelope(120, 18, QImage::Format_RGB32);
  envelope.fill(syscolor::Window());
  {
    QPainter p(&envelope);
    // Icon 28 is drawn in the transparent style at (1, 1), the same spot the unread entry uses.
    IL().Draw(p, 1, 1, 28);
  }
  // The 14 × 14 square at (1, 1) is exactly the icon's size in IL.
  EXPECT_EQ(unread.copy(1, 1, 14, 14), envelope.copy(1, 1, 14, 14));
  // From x = 16 on, the unread entry matches the plain one, so the envelope changes nothing beyond
  // its square.
  EXPECT_EQ(unread.copy(16, 0, 104, 18), plain.copy(16, 0, 104, 18));
}

TEST(ChLDelegate, ReadsTheEntriesFromTheState) {
  App();
  ClientState st;
  st.Users.ChL.push_back({std::string("alex"), std::make_unique<Conversation>()});
  st.Users.ChL.push_back({std::string("bob"), std::make_unique<Conversation>()});
  st.Users.ChL[1].Talk->Unread = true;
  QListWidget list;
  // The list items below hold empty strings, so whatever nick the delegate paints can only have
  // come from st.Users.ChL.
  list.setItemDelegate(new ChLDelegate(st, &list));
  list.setFont(CanvasFont(8, false));
  list.addItem(QString());
  list.addItem(QString());
  list.resize(120, 60);
  list.show();
  // The delegate's row height has to equal the 18 pixels that ChLDrawItem is drawn into.
  EXPECT_EQ(list.visualItemRect(list.item(1)).height(), 18);
  const QImage shot = list.viewport()->grab().toImage();
  const QRect row1 = list.visualItemRect(list.item(1));
  QImage bob(row1.size(), QImage::Format_RGB32);
  bob.fill(Qt::magenta);
  {
    QPainter p(&bob);
    // The expected row is "bob" with unread set, matching the second state entry.
    ChLDrawItem(p, bob.rect(), "bob", true, false, list.font());
  }
  // The row matches a direct draw onto magenta only if the delegate paints every pixel of it.
  EXPECT_EQ(shot.copy(row1), bob);
}
