// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chat/chat_input.h"

#include <string>

#include "logic/chat/channel_users.h"
#include "logic/state.h"

std::string_view ChannelMuted(const ClientState& s) {
  if (s.Game.ChannelModerated && s.Game.Departed)
    return "Выбывшие не могут говорить в канале до конца игры."_cp;
  return {};
}

bool Button1Click(ClientState& s, ChatInput focus, std::string_view text) {
  if (text.empty()) return false;
  if (focus == ChatInput::Channel) {
    // The server would refuse the line: say so, and keep the text where it is.
    if (const std::string_view why = ChannelMuted(s); !why.empty()) {
      if (s.view) s.view->AddChatLine("*** " + std::string(why));
      return false;
    }
    s.QueueLine("PRIVMSG " + s.Cfg.Chan + " :" + std::string(text));
    if (s.view) s.view->AddChatLine("<" + s.Nick() + "> " + std::string(text));
    return true;
  }
  if (focus == ChatInput::Conversation && !s.Users.MLabel.empty()) {
    s.QueueLine("PRIVMSG " + s.Users.MLabel + " :" + std::string(text));
    // The partner may have left the channel: the line is still sent and shown.
    const int i = FindOnChannel(s.Users, s.Users.MLabel);
    AddTalkLine(s, i >= 0 ? s.Users.ChL[static_cast<size_t>(i)].Talk.get() : nullptr, true,
                "<- " + std::string(text));
    if (s.view) s.view->ConversationChanged();
    return true;
  }
  return false;
}
