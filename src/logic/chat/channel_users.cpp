// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chat/channel_users.h"

#include <algorithm>
#include <ctime>

#include "logic/irc/irc_names.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

constexpr int kPageConversation = 2;
constexpr int kTabConversation = 2;
constexpr int kEnvelopeImage = 28;

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return ReaderFold(static_cast<unsigned char>(x)) < ReaderFold(static_cast<unsigned char>(y));
  });
}

void NotifyUsers(ClientState& s) {
  if (s.view) s.view->UsersChanged();
}
void NotifyConversation(ClientState& s) {
  if (s.view) s.view->ConversationChanged();
}

}  // namespace

std::string LocalClockStamp() {
  const std::time_t now = std::time(nullptr);
  // The main thread alone reads the clock: the shared result of localtime is safe here.
  const std::tm* local = std::localtime(&now);
  char text[8] = {};
  if (local) std::strftime(text, sizeof text, "%H:%M", local);
  return text;
}

int FindOnChannel(const ChannelUsers& users, std::string_view nick) {
  for (int i = static_cast<int>(users.ChL.size()) - 1; i >= 0; --i)
    if (users.ChL[i].Nick == nick) return i;
  return -1;
}

void AddUser(ClientState& s, std::string_view nick) {
  auto& list = s.Users.ChL;
  const int known = FindOnChannel(s.Users, nick);
  if (known >= 0 && list[known].Departed) {
    list[known].Departed = false;
    NotifyUsers(s);
    return;
  }
  auto at = std::upper_bound(
      list.begin(), list.end(), nick,
      [](std::string_view n, const ChannelUser& u) { return LessIgnoringCase(n, u.Nick); });
  const int index = static_cast<int>(at - list.begin());
  list.insert(at, ChannelUser{std::string(nick)});
  // The selection stays on the same user.
  if (s.Users.Selected >= index) ++s.Users.Selected;
  NotifyUsers(s);
}

namespace {

bool WorthKeeping(const ChannelUsers& u, const ChannelUser& e) {
  return !e.Talk->Lines.empty() || (!u.MLabel.empty() && u.MLabel == e.Nick);
}

void Erase(ClientState& s, int i) {
  s.Users.ChL.erase(s.Users.ChL.begin() + i);
  if (s.Users.Selected == i)
    s.Users.Selected = -1;
  else if (s.Users.Selected > i)
    --s.Users.Selected;
}

}  // namespace

void ClearUsers(ClientState& s) {
  auto& list = s.Users.ChL;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (WorthKeeping(s.Users, list[i]))
      list[i].Departed = true;
    else
      Erase(s, i);
  }
  s.Users.Selected = -1;
  NotifyUsers(s);
}

void RemoveUser(ClientState& s, std::string_view nick) {
  const int i = FindOnChannel(s.Users, nick);
  if (i < 0) return;
  if (WorthKeeping(s.Users, s.Users.ChL[i])) {
    s.Users.ChL[i].Departed = true;
    NotifyUsers(s);
    return;
  }
  Erase(s, i);
  NotifyUsers(s);
}

namespace {

// The user of entry `i` takes the nick of the departed entry `held`: the user takes up
// its conversation, as one who comes back under that nick would, and what they said
// under the old nick follows, newest last. `held` goes: one entry per nick, so that a
// private line from the nick reaches one conversation, and a partner who changes nicks
// every game does not add an entry every game. Returns the user's index now.
int TakeUpDeparted(ClientState& s, int i, int held) {
  ChannelUsers& u = s.Users;
  Conversation& talk = *u.ChL[i].Talk;
  Conversation kept = std::move(*u.ChL[held].Talk);
  kept.Stamps.resize(kept.Lines.size());
  talk.Stamps.resize(talk.Lines.size());
  for (std::size_t k = 0; k < talk.Lines.size(); ++k) {
    KeepLine(kept.Lines, std::move(talk.Lines[k]));
    KeepLine(kept.Stamps, std::move(talk.Stamps[k]));
  }
  kept.Unread = kept.Unread || talk.Unread;
  const bool shown =
      !u.MLabel.empty() && (u.MLabel == u.ChL[i].Nick || u.MLabel == u.ChL[held].Nick);
  talk = std::move(kept);
  Erase(s, held);
  if (shown) {
    u.MM = talk.Lines;
    u.MMStamps = talk.Stamps;
    u.MLabel = u.ChL[held < i ? i - 1 : i].Nick;  // the old nick: renamed below
  }
  return held < i ? i - 1 : i;
}

}  // namespace

void RenameUser(ClientState& s, std::string_view from, std::string_view to) {
  int i = FindOnChannel(s.Users, from);
  if (i < 0) return;
  const int held = FindOnChannel(s.Users, to);
  const bool takesUp = held >= 0 && held != i && s.Users.ChL[held].Departed;
  if (takesUp) i = TakeUpDeparted(s, i, held);
  if (s.Users.MLabel == from) {
    s.Users.MLabel = std::string(to);
    NotifyConversation(s);
  } else if (takesUp && s.Users.MLabel == to) {
    NotifyConversation(s);  // the page shows the lines of both
  }
  s.Users.ChL[i].Nick = std::string(to);
  NotifyUsers(s);
}

void KeepLine(std::vector<std::string>& lines, std::string line) {
  if (lines.size() >= kConversationLinesKept)
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(
                                                   lines.size() - kConversationLinesKept + 1));
  lines.push_back(std::move(line));
}

void DeliverPrivateLine(ClientState& s, std::string_view nick, std::string_view text) {
  const int i = FindOnChannel(s.Users, nick);
  if (i < 0) return;
  ChannelUser& user = s.Users.ChL[i];
  std::string line = "-> ";
  line += text;
  const bool loaded = s.Users.MLabel == nick;
  AddTalkLine(s, user.Talk.get(), loaded, std::move(line));

  // A line for the conversation on screen is seen at once.
  if (s.Users.ActivePage == kPageConversation) {
    if (!loaded) {
      user.Talk->Unread = true;
      s.OtherUnread = true;
    }
  } else {
    user.Talk->Unread = true;
    (loaded ? s.CurrentUnread : s.OtherUnread) = true;
  }
  NotifyUsers(s);
  if (loaded) NotifyConversation(s);
  if (s.view) {
    std::string told(nick);
    told += ": ";
    told += text;
    s.view->Notify(Notification::PrivateLine, told);
  }
}

void ChLDblClick(ClientState& s) {
  ChannelUsers& u = s.Users;
  if (u.Selected < 0 || u.Selected >= static_cast<int>(u.ChL.size())) return;
  const ChannelUser& user = u.ChL[u.Selected];
  if (u.MLabel != user.Nick) {
    u.MM = user.Talk->Lines;
    u.MMStamps = user.Talk->Stamps;
    u.MLabel = user.Nick;
    NotifyConversation(s);
  }
  // Choosing the page from the program raises no page-change event by itself.
  u.ActivePage = kPageConversation;
  if (s.view) s.view->PageChanged();
  PCChange(s);
}

void PCChange(ClientState& s) {
  ChannelUsers& u = s.Users;
  if (u.ActivePage != kPageConversation) return;
  const int i = u.MLabel.empty() ? -1 : FindOnChannel(u, u.MLabel);
  if (i >= 0) u.ChL[i].Talk->Unread = false;
  s.OtherUnread =
      std::any_of(u.ChL.begin(), u.ChL.end(), [](const ChannelUser& e) { return e.Talk->Unread; });
  s.CurrentUnread = false;
  u.TabImage[kTabConversation] = kEnvelopeImage;
  if (s.view) s.view->TabImagesChanged();
  NotifyUsers(s);
}

void CloseConversation(ClientState& s) {
  ChannelUsers& u = s.Users;
  if (u.MLabel.empty()) return;
  const int i = FindOnChannel(u, u.MLabel);
  u.MLabel.clear();
  u.MM.clear();
  u.MMStamps.clear();
  NotifyConversation(s);
  if (i >= 0 && u.ChL[i].Departed) {
    Erase(s, i);
    NotifyUsers(s);
  }
}

std::string ShownLine(const ChannelUsers& users, size_t i, std::string_view ownNick) {
  if (i >= users.MM.size()) return {};
  const std::string& line = users.MM[i];
  std::string out = i < users.MMStamps.size() ? users.MMStamps[i] : std::string();
  if (!out.empty()) out += ' ';
  const std::string_view body(line);
  if (body.substr(0, 3) == "-> " || body.substr(0, 3) == "<- ") {
    const std::string_view me = ownNick.empty() ? std::string_view("Вы"_cp) : ownNick;
    out.append(body[0] == '-' ? std::string_view(users.MLabel) : me);
    out += ": ";
    out.append(body.substr(3));
  } else {
    out += line;
  }
  return out;
}

void AddTalkLine(ClientState& s, Conversation* talk, bool onPage, std::string line) {
  const std::string stamp = s.Users.Stamp ? s.Users.Stamp() : std::string();
  // Lines put there without a time keep the times in step with the lines; both lists
  // drop their oldest at the same bound.
  auto keep = [&stamp](std::vector<std::string>& lines, std::vector<std::string>& stamps,
                       std::string l) {
    stamps.resize(lines.size());
    KeepLine(lines, std::move(l));
    KeepLine(stamps, stamp);
  };
  if (onPage) keep(s.Users.MM, s.Users.MMStamps, line);
  if (talk) keep(talk->Lines, talk->Stamps, std::move(line));
}
