// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the bot's player lists and role summaries through board and role-count
// synchronisation, on a board that the input set up, with the roles panel painted
// from every summary. A list applied twice changes nothing the second time; the board
// ends with one card per listed player and the night card if it was there.
//
// Input: lines. "AS"/"AP" lines are handed to the synchronisation; any other line's
// text is added to the board as a player first.
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board_invariants.h"
#include "logic/bot/decoder.h"
#include "qt_offscreen.h"
#include "ui/roles_panel.h"

namespace {

// Paints the roles panel from the counts, as the window does on every summary.
class PaintingView : public RecordingView {
 public:
  explicit PaintingView(ClientState& s) : s_(s) {}
  void ShowRoles() override {
    RecordingView::ShowRoles();
    QImage img(300, 52, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintRoles(p, s_.RoleCounts, s_.RoleMarks, 178);
  }

 private:
  ClientState& s_;
};

std::vector<std::string> Names(const ClientState& s) {
  std::vector<std::string> out;
  for (const auto& p : s.Players) out.push_back(p->Name);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureApp();
  ClientState s;
  PaintingView view(s);
  s.view = &view;
  s.Cfg.Nick = "Me";
  fuzz::Reader in(data, size);
  while (!in.Empty()) {
    const std::string_view line = in.Line();
    if (line.substr(0, 2) == "AS") {
      const bool night = FindPlayer(s, kNightCardName) != nullptr;
      SyncGame(s, line.substr(2));
      fuzz::CheckBoard(s, view);
      FUZZ_CHECK(!night || FindPlayer(s, kNightCardName));
      const std::vector<std::string> once = Names(s);
      SyncGame(s, line.substr(2));
      FUZZ_CHECK(Names(s) == once);
    } else if (line.substr(0, 2) == "AP") {
      const int32_t ghost = s.RoleCounts[12];
      const bool ok = SyncPlayers(s, line.substr(2));
      FUZZ_CHECK(s.RoleCounts[12] == ghost);
      if (ok) {
        const auto counts = s.RoleCounts;
        FUZZ_CHECK(SyncPlayers(s, line.substr(2)));
        FUZZ_CHECK(s.RoleCounts == counts);
      }
    } else if (!FindPlayer(s, line)) {
      AddPlayer(s, line);
    }
    fuzz::CheckBoard(s, view);
  }
  ClearPL(s);
  FUZZ_CHECK(view.CardsAlive == 0);
  return 0;
}
