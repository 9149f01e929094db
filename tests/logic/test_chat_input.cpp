// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "logic/chat/channel_users.h"
#include "logic/chat/chat_input.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

// Points the state's view at a RecordingView so that chat output lands in view.Chat, and fixes the
// channel and nick so that each expected line can be written out in full.
struct ChatInputTest : ::testing::Test {
  RecordingView view;
  ClientState s;
  ChatInputTest() {
    s.view = &view;
    s.Cfg.Chan = "#veskzone";
    s.Cfg.Nick = "Dasha";
  }
};

TEST_F(ChatInputTest, ChannelLineIsSentAsTypedAndEchoed) {
  // Mixes a command-like prefix, "/me", a double space and CP1251 text; the expected lines repeat
  // the text byte for byte, so none of it is parsed, trimmed or converted on the way out.
  const std::string text = std::string("!reg /me  ") + std::string("привет"_cp);
  EXPECT_TRUE(Button1Click(s, ChatInput::Channel, text));
  ASSERT_EQ(s.Queues.OutQueue.size(), 1u);
  EXPECT_EQ(s.Queues.OutQueue[0], "PRIVMSG #veskzone :" + text);
  ASSERT_EQ(view.Chat.size(), 1u);
  EXPECT_EQ(view.Chat[0], "<Dasha> " + text);
}

TEST_F(ChatInputTest, NothingIsSentFromAnEmptyInputOrAnotherControl) {
  EXPECT_FALSE(Button1Click(s, ChatInput::Channel, ""));
  EXPECT_FALSE(Button1Click(s, ChatInput::Other, "hello"));
  EXPECT_FALSE(Button1Click(s, ChatInput::Conversation, "hello"));  // no conversation loaded
  EXPECT_TRUE(s.Queues.OutQueue.empty());
  EXPECT_TRUE(view.Chat.empty());
}

TEST_F(ChatInputTest, PrivateLineGoesToThePartnerAndIsStoredWhileTheyStay) {
  AddUser(s, "Egor");
  s.Users.MLabel = "Egor";
  EXPECT_TRUE(Button1Click(s, ChatInput::Conversation, "hi"));
  EXPECT_EQ(s.Queues.OutQueue.back(), "PRIVMSG Egor :hi");
  EXPECT_EQ(s.Users.MM.back(), "<- hi");
  // FindOnChannel gives a negative index for a missing name; the assert stops the test before that
  // value is cast to size_t.
  const int i = FindOnChannel(s.Users, "Egor");
  ASSERT_GE(i, 0);
  EXPECT_EQ(s.Users.ChL[static_cast<size_t>(i)].Talk->Lines.back(), "<- hi");
  // The player's own line does not mark the partner's conversation as unread.
  EXPECT_FALSE(s.Users.ChL[static_cast<size_t>(i)].Talk->Unread);

  // After the player's own join cleared the list, the line still goes out and shows.
  ClearUsers(s);
  // After ClearUsers the partner has no channel entry, so only the sent line and MM can be
  // checked; MLabel still names the partner.
  EXPECT_TRUE(Button1Click(s, ChatInput::Conversation, "still there?"));
  EXPECT_EQ(s.Queues.OutQueue.back(), "PRIVMSG Egor :still there?");
  EXPECT_EQ(s.Users.MM.back(), "<- still there?");
}

}  // namespace
