#include "logic/chat/channel_users.h"

#include <algorithm>

#include "logic/irc/irc_names.h"
#include "logic/state.h"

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

int FindOnChannel(const ChannelUsers& users, std::string_view nick) {
  for (int i = static_cast<int>(users.ChL.size()) - 1; i >= 0; --i)
    if (users.ChL[i].Nick == nick) return i;
  return -1;
}

void AddUser(ClientState& s, std::string_view nick) {
  auto& list = s.Users.ChL;
  auto at = std::upper_bound(
      list.begin(), list.end(), nick,
      [](std::string_view n, const ChannelUser& u) { return LessIgnoringCase(n, u.Nick); });
  const int index = static_cast<int>(at - list.begin());
  list.insert(at, ChannelUser{std::string(nick)});
  // The selection stays on the same user.
  if (s.Users.Selected >= index) ++s.Users.Selected;
  NotifyUsers(s);
}

void ClearUsers(ClientState& s) {
  s.Users.ChL.clear();
  s.Users.Selected = -1;
  NotifyUsers(s);
}

void RemoveUser(ClientState& s, std::string_view nick) {
  const int i = FindOnChannel(s.Users, nick);
  if (i < 0) return;
  if (s.Users.MLabel == nick) {
    s.Users.MLabel.clear();
    s.Users.MM.clear();
    NotifyConversation(s);
  }
  s.Users.ChL.erase(s.Users.ChL.begin() + i);
  if (s.Users.Selected == i)
    s.Users.Selected = -1;
  else if (s.Users.Selected > i)
    --s.Users.Selected;
  NotifyUsers(s);
}

void RenameUser(ClientState& s, std::string_view from, std::string_view to) {
  const int i = FindOnChannel(s.Users, from);
  if (i < 0) return;
  if (s.Users.MLabel == from) {
    s.Users.MLabel = std::string(to);
    NotifyConversation(s);
  }
  s.Users.ChL[i].Nick = std::string(to);
  NotifyUsers(s);
}

void DeliverPrivateLine(ClientState& s, std::string_view nick, std::string_view text) {
  const int i = FindOnChannel(s.Users, nick);
  if (i < 0) return;
  ChannelUser& user = s.Users.ChL[i];
  std::string line = "-> ";
  line += text;
  const bool loaded = s.Users.MLabel == nick;
  if (loaded) s.Users.MM.push_back(line);
  user.Talk->Lines.push_back(std::move(line));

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
