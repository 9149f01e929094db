// SPDX-License-Identifier: GPL-3.0-or-later
#include "state_json.h"

#include "logic/recording_view.h"
#include "logic/state.h"

namespace {

// A missing card becomes JSON null instead of an empty string, so "no card" stays distinct from a
// card whose name is empty.
Json NameOf(const TPL* card) {
  return card ? Json::Str(card->Name) : Json::Null();
}

// Gives one array of strings per event page, in page order.
Json Pages(const EventList& e) {
  JsonArray a;
  for (const auto& page : e.EventPages) a.Add(Json::StrArray(page));
  return a.Build();
}

}  // namespace

// s is taken by non-const reference because its queue mutex is locked below.
JsonObject StateJson(ClientState& s, const RecordingView& view) {
  const TGame& g = s.Game;
  JsonObject game;
  game.Add("phase", Json::Num(g.Phase))
      .Add("inGame", Json::Bool(g.InGame))
      .Add("myRole", Json::Num(g.MyRole))
      .Add("offeredRole", Json::Num(g.OfferedRole))
      .Add("offeredNumber", Json::Num(g.OfferedNumber))
      .Add("nightNo", Json::Num(g.NightNo))
      .Add("dayNo", Json::Num(g.DayNo));

  JsonArray players;
  for (const auto& p : s.Players) {
    players.Add(JsonObject()
                    .Add("name", Json::Str(p->Name))
                    .Add("index", Json::Num(p->Index))
                    .Add("roleIcon", Json::Num(p->RoleIcon))
                    .Add("number", Json::Num(p->Number))
                    .Add("votes", Json::Num(p->Votes))
                    .Add("isMe", Json::Bool(p->IsMe))
                    .Build());
  }

  JsonArray counts, marks;
  // Both arrays are indexed by role number, from 0 to kRoleCount-1, so position r in "roleCounts"
  // and "roleMarks" refers to the same role.
  for (int r = 0; r < kRoleCount; ++r) {
    counts.Add(Json::Num(s.RoleCounts[static_cast<size_t>(r)]));
    marks.Add(Json::Bool(s.RoleMarks[static_cast<size_t>(r)]));
  }

  std::vector<std::string> out;
  {
    // The outgoing queue is copied while its lock is held. The lock is released before any JSON is
    // built from the copy.
    std::lock_guard lock(s.Queues.QueueLock);
    out.assign(s.Queues.OutQueue.begin(), s.Queues.OutQueue.end());
  }

  JsonArray delayed;
  // Each entry's first byte is read as an unsigned tick count from 0 to 255, and the rest is the
  // action text. For example, a first byte of 3 followed by "say hi" gives ticks 3 and action "say
  // hi". An empty entry gives ticks 0 and an empty action.
  for (const auto& d : s.DelayedActions) {
    delayed.Add(JsonObject()
                    .Add("ticks", Json::Num(d.empty() ? 0 : static_cast<unsigned char>(d[0])))
                    .Add("action", Json::Str(d.size() > 1 ? d.substr(1) : std::string()))
                    .Build());
  }

  // This helper serves the buttons that report only their enabled flag. SB1 reports only its
  // image, and SB2 reports both.
  auto enabled = [&](Button b) {
    return JsonObject().Add("enabled", Json::Bool(s.Btn(b).Enabled));
  };
  JsonObject buttons;
  buttons.Add("SB1", JsonObject().Add("image", Json::Num(s.Btn(Button::SB1).Image)))
      .Add("SB2", JsonObject()
                      .Add("enabled", Json::Bool(s.Btn(Button::SB2).Enabled))
                      .Add("image", Json::Num(s.Btn(Button::SB2).Image)))
      .Add("SBYEs", enabled(Button::SBYEs))
      .Add("SBNo", enabled(Button::SBNo))
      .Add("SBAll", enabled(Button::SBAll))
      .Add("SBCh", enabled(Button::SBCh))
      .Add("SBFr", enabled(Button::SBFr));

  JsonObject state;
  state.Add("game", game)
      .Add("players", players)
      .Add("selected", NameOf(s.SelectedCard))
      .Add("accused", NameOf(s.AccusedCard))
      .Add("roleCounts", counts)
      .Add("roleMarks", marks)
      .Add("info", Json::Str(view.Info))
      .Add("events", Json::StrArray(s.Events.Ev))
      .Add("pages", Pages(s.Events))
      .Add("historyIndex", Json::Num(s.Events.HistoryIndex))
      .Add("chat", Json::StrArray(view.Chat))
      .Add("out", Json::StrArray(out))
      .Add("delayed", delayed)
      .Add("buttons", buttons)
      .Add("errors", Json::StrArray(view.Errors));
  return state;
}
