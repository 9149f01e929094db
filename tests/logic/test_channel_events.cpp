// SPDX-License-Identifier: GPL-3.0-or-later
// Membership, modes and server replies, from the lines that real servers send.
#include "logic/board/players.h"
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ChannelEventsTest : public IrcTest {};

// Each case is its own connection: the identify line is sent once the own nick gets +i from itself
// or the server, or on 376 or 422 for the own nick, and the join follows only after +r/+R from
// NickServ or the own nick, or after 900 for the own nick, and only once.
TEST_F(ChannelEventsTest, OwnUserModesIdentifyAndJoin) {
  struct Case {
    const char* name;
    Lines lines;  // one connection
    Lines sent;
  };
  // This is the identify line expected in the cases' sent lists.
  const std::string ns = "NS I secret12";
  // These are the three lines expected once the name is confirmed.
  const Lines join = {"JOIN #veskzone", "MODE #veskzone", "MODE Dasha +H"};
  // The lambda appends b to a copy of a, to build a sent list that ends with the join lines.
  auto then = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"InspIRCd: MOTD end, then +i", {":irc 376 Dasha :End", ":Dasha!d@h MODE Dasha :+i"}, {ns}},
      {"+i by the server", {":irc.veskzone.test MODE Dasha :+i"}, {ns}},
      {"more than one mode", {":Dasha!d@h MODE Dasha :+iw"}, {ns}},
      {"ngIRCd sets no mode", {":irc2 376 Dasha :End of MOTD command"}, {ns}},
      {"no MOTD", {":irc2 422 Dasha :MOTD File is missing"}, {ns}},
      {"+i by another user", {":Egor!e@h MODE Dasha :+i"}, {}},
      {"+i on another nick", {":Dasha!d@h MODE Egor :+i"}, {}},
      {"MOTD end of another nick", {":irc 376 Egor :End"}, {}},
      {"-i", {":Dasha!d@h MODE Dasha :-i"}, {}},
      {"Anope's +r",
       {":Dasha!d@h MODE Dasha :+i", ":NickServ!s@services MODE Dasha :+r"},
       then({ns}, join)},
      {"ngIRCd's +R",
       {":Dasha!d@h MODE Dasha :+i", ":NickServ!s@services MODE Dasha :+R"},
       then({ns}, join)},
      {"hybrid's own +r",
       {":Dasha!d@h MODE Dasha :+i", ":Dasha!d@h MODE Dasha :+r"},
       then({ns}, join)},
      {"Atheme's 900 only",
       {":Dasha!d@h MODE Dasha :+i",
        ":irc 900 Dasha Dasha!d@h Dasha :You are now logged in as Dasha"},
       then({ns}, join)},
      {"900 and +r join once",
       {":Dasha!d@h MODE Dasha :+i", ":irc 900 Dasha Dasha!d@h Dasha :logged in",
        ":NickServ!s@services MODE Dasha :+r"},
       then({ns}, join)},
      {"already identified at +i", {":Dasha!d@h MODE Dasha :+ir"}, join},
      {"-r", {":Dasha!d@h MODE Dasha :+i", ":irc.veskzone.test MODE Dasha :-r"}, {ns}},
      {"+r by another user", {":Dasha!d@h MODE Dasha :+i", ":VeskBot!v@h MODE Dasha :+r"}, {ns}},
      {"900 for another nick",
       {":Dasha!d@h MODE Dasha :+i", ":irc 900 Egor Egor!e@h Egor :in"},
       {ns}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link.connected = false;  // each case is a link of its own
    Connect();
    // ChannelNames is given a stale entry, and the join path empties it, so its emptiness shows
    // whether the join ran.
    s.ChannelNames = {"stale"};
    for (const std::string& line : c.lines) Feed({line});
    EXPECT_EQ(Sent(), c.sent);
    // Only a list that holds the three join lines reaches size 3: the identify-only cases send 1
    // line, the identified ones send 4, and "already identified at +i" sends exactly the 3 join
    // lines.
    const bool joined = c.sent.size() >= join.size();
    // The confirmation goes to the info bar only when the join happened; otherwise the info bar
    // stays empty.
    EXPECT_EQ(view.Info, joined ? Cp("&9Имя подтверждено. Вход в игру..."_cp) : "");
    EXPECT_EQ(s.ChannelNames.empty(), joined);
  }
}

TEST_F(ChannelEventsTest, ChannelModeWalkWithParameters) {
  struct Case {
    const char* line;
    Lines board;
  };
  // The rows run in order on one board, so each expected board builds on the rows before it; o, v,
  // b, k and +l take one parameter each, in order, so "+lvvb 10 Bob Cid :*!*@x" gives 10 to l, Bob
  // and Cid to the two v's and the mask to b, while "+kv key" leaves v with no parameter and
  // changes nothing.
  const Case cases[] = {
      {":VeskBot!v@h MODE #veskzone +v :Egor", {"Egor"}},
      {":VeskBot!v@h MODE #veskzone +v :Egor", {"Egor"}},  // no second card
      {":VeskBot!v@h MODE #veskzone +ov Zed :Ann", {"Egor", "Ann"}},
      {":VeskBot!v@h MODE #veskzone +lvvb 10 Bob Cid :*!*@x", {"Egor", "Ann", "Bob", "Cid"}},
      {":VeskBot!v@h MODE #veskzone +kv key", {"Egor", "Ann", "Bob", "Cid"}},  // v lacks one
      {":VeskBot!v@h MODE #veskzone -v+tv :Bob", {"Egor", "Ann", "Cid"}},
      {":VeskBot!v@h MODE #veskzone -ov Egor :Zed", {"Egor", "Ann", "Cid"}},  // no card
      {":VeskBot!v@h MODE #veskzone -vv Egor :Cid", {"Ann"}},
      {":VeskBot!v@h MODE #veskzone +xyz :Egor", {"Ann"}},  // unknown letters take nothing
      // A nick past the 20 bytes a card keeps still has one card, and loses it.
      {":VeskBot!v@h MODE #veskzone +v :Anastasia_Vladimirovna_K", {"Ann", "Anastasia_Vladimirov"}},
      {":VeskBot!v@h MODE #veskzone +v :Anastasia_Vladimirovna_K", {"Ann", "Anastasia_Vladimirov"}},
      {":VeskBot!v@h MODE #veskzone -v :Anastasia_Vladimirovna_K", {"Ann"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Feed({c.line});
    EXPECT_EQ(Board(), c.board);
  }
  // Voicing and unvoicing others never puts the player in a game or writes to the info bar.
  EXPECT_FALSE(s.Game.InGame);
  EXPECT_TRUE(view.Info.empty());
}

// +m starts a game, which moves the current events into a new page and empties Ev; the v in the
// same mode string still voices Egor.
TEST_F(ChannelEventsTest, ModeratedModeStartsAndStopsGames) {
  AddEv(s, "an earlier line");
  Feed({":VeskBot!v@h MODE #veskzone :+mv Egor"});  // InspIRCd's colon on the mode string
  EXPECT_EQ(s.Events.EventPages.size(), 1u);
  EXPECT_TRUE(s.Events.Ev.empty());
  EXPECT_EQ(Board(), Lines{"Egor"});

  // Removing m stops the game, sets PhaseStopped, writes the stop message and clears every card.
  Feed({":VeskBot!v@h MODE #veskzone -m"});
  EXPECT_EQ(view.Info, Cp("&1ИГРА ОСТАНОВЛЕНА..."_cp));
  EXPECT_EQ(s.Game.Phase, PhaseStopped);
  EXPECT_TRUE(s.Players.empty());
}

// Voice on the own nick during registration registers the player: the info message, SB2 image 4,
// InGame with role 0, and the only card marked IsMe.
TEST_F(ChannelEventsTest, VoiceOnThePlayer) {
  s.Game.Phase = PhaseRegistration;
  Feed({":VeskBot!v@h MODE #veskzone +v :Dasha"});
  EXPECT_EQ(view.Info, Cp("&4Вы зарегистрированы!"_cp));
  EXPECT_EQ(s.Btn(Button::SB2).Image, 4);
  EXPECT_TRUE(s.Game.InGame);
  EXPECT_EQ(s.Game.MyRole, 0);
  ASSERT_EQ(Board(), Lines{"Dasha"});
  EXPECT_TRUE(s.Players[0]->IsMe);

  // Already in the game: nothing shown, nothing in Game changed.
  view.Reset();
  // The role is set to 5 so that the test can show that a second +v leaves Game alone.
  s.Game.MyRole = 5;
  Feed({":VeskBot!v@h MODE #veskzone +v :Dasha"});
  EXPECT_TRUE(view.Info.empty());
  EXPECT_EQ(s.Game.MyRole, 5);

  // Losing voice takes the player out of the game, sets the SB2 image back to 3 and empties the
  // board.
  Feed({":VeskBot!v@h MODE #veskzone -v :Dasha"});
  EXPECT_FALSE(s.Game.InGame);
  EXPECT_EQ(s.Btn(Button::SB2).Image, 3);
  EXPECT_TRUE(s.Players.empty());

  s.Game.Phase = PhaseNight;  // joining a game under way
  // The parameter has no colon here; it is read the same way, and outside registration the info
  // message differs.
  Feed({":VeskBot!v@h MODE #veskzone +v Dasha"});
  EXPECT_EQ(view.Info, Cp("&4Вы теперь в игре!"_cp));
}

// The player's own JOIN empties the user list and both name lists and resets the phase to
// PhaseUnknown; it keeps the unpaged events and writes nothing to the chat.
TEST_F(ChannelEventsTest, MembershipChangesKeepTheUserListAndTellTheChat) {
  s.Game.Phase = PhaseNight;
  AddUser(s, "Old");
  s.ChannelNames = {"@Old"};
  s.VoicedNames = {"Old"};
  AddEv(s, "line");
  Feed({":Dasha!d@127.0.0.1 JOIN :#veskzone"});  // the player's own JOIN
  EXPECT_TRUE(s.Users.ChL.empty());
  EXPECT_TRUE(s.ChannelNames.empty() && s.VoicedNames.empty());
  // back on the channel, the list goes on: the next game's start makes it a page
  EXPECT_TRUE(s.Events.EventPages.empty());
  EXPECT_EQ(s.Events.Ev, Lines{"line"});
  EXPECT_EQ(s.Game.Phase, PhaseUnknown);
  EXPECT_TRUE(view.Chat.empty());

  // Each JOIN, KICK, NICK, PART and QUIT gives one chat line: a KICK with no reason ends with an
  // empty reason, Zed's NICK is reported although Zed never joined, and QUIT is worded differently
  // from PART.
  Feed({":Egor!e@h JOIN :#veskzone", ":Ann!a@h JOIN :#veskzone", ":Bob!b@h JOIN :#veskzone",
        ":VeskBot!v@h KICK #veskzone Egor :You were lynched by the town",
        ":VeskBot!v@h KICK #veskzone Ann :VeskBot", ":Cid!c@h JOIN :#veskzone",
        ":VeskBot!v@h KICK #veskzone Cid", ":Bob!b@h NICK :Bobby", ":Zed!z@h NICK :Zorro",
        ":Bobby!b@h PART #veskzone :\"gone\"", ":Cid!c@h QUIT :Quit: bye"});
  const Lines chat = {
      Cp("*** Egor приходит"_cp),
      Cp("*** Ann приходит"_cp),
      Cp("*** Bob приходит"_cp),
      Cp("*** Egor удаляется из игры оператором VeskBot. причина: You were lynched by the town"_cp),
      Cp("*** Ann удаляется из игры оператором VeskBot. причина: VeskBot"_cp),
      Cp("*** Cid приходит"_cp),
      Cp("*** Cid удаляется из игры оператором VeskBot. причина: "_cp),
      Cp("*** Bob меняет имя на Bobby"_cp),
      Cp("*** Zed меняет имя на Zorro"_cp),
      Cp("*** Bobby уходит"_cp),
      Cp("*** Cid уходит совсем"_cp),
  };
  EXPECT_EQ(view.Chat, chat);
  // By the end, every user who joined has been kicked, has parted or has quit, so the list is
  // empty again.
  EXPECT_TRUE(s.Users.ChL.empty());
}

// The 353 line for another channel is ignored; own-channel names build up raw, with their prefixes
// and without an empty entry for the double space; the user list is sorted with the prefixes
// stripped, while the voiced list and the board wait for the 366 of this channel.
TEST_F(ChannelEventsTest, NamesRepliesFillTheListsAndTheBoard) {
  Feed({":irc.veskzone.test 353 Dasha = #other :@X +Y",
        ":irc.veskzone.test 353 Dasha = #veskzone :@VeskBot +Egor  Dasha",
        ":irc.veskzone.test 353 Dasha = #veskzone :+Ann",
        ":irc.veskzone.test 366 Dasha #other :End of /NAMES list."});
  EXPECT_EQ(s.ChannelNames, (Lines{"@VeskBot", "+Egor", "Dasha", "+Ann"}));
  EXPECT_EQ(Nicks(), (Lines{"Ann", "Dasha", "Egor", "VeskBot"}));
  EXPECT_TRUE(s.VoicedNames.empty());

  Feed({":irc.veskzone.test 366 Dasha #veskzone :End of /NAMES list."});
  // Only the '+' names are voiced, in their reply order; @VeskBot and Dasha are not.
  EXPECT_EQ(s.VoicedNames, (Lines{"Egor", "Ann"}));
  EXPECT_EQ(Board(), (Lines{"Egor", "Ann"}));
}

// The settings may write the channel in any case, and so may the server: it is one
// channel either way, for the player's own JOIN, the names, the chat and the modes.
TEST_F(ChannelEventsTest, TheChannelIsOneNameWhateverItsCase) {
  // The channel matches whatever the case of the configured name or the server's name, so all four
  // pairings must behave the same.
  for (const char* configured : {"#veskzone", "#VeskZone"}) {
    for (const std::string chan : {"#veskzone", "#VESKZONE"}) {
      SCOPED_TRACE(std::string(configured) + " / " + chan);
      s.Cfg.Chan = configured;
      s.Game.Phase = PhaseRegistration;
      view.Reset();
      Feed({":Dasha!d@h JOIN :" + chan});
      // The own JOIN takes the phase from PhaseRegistration back to PhaseUnknown, as in the
      // membership test.
      EXPECT_EQ(s.Game.Phase, PhaseUnknown);
      Feed({":irc.test 353 Dasha = " + chan + " :@VeskBot +Egor",
            ":irc.test 366 Dasha " + chan + " :End of /NAMES list."});
      EXPECT_EQ(Board(), std::vector<std::string>{"Egor"});
      Feed({":Egor!e@h PRIVMSG " + chan + " :hello"});
      ASSERT_FALSE(view.Chat.empty());
      EXPECT_EQ(view.Chat.back(), "<Egor> hello");
      Feed({":VeskBot!v@h MODE " + chan + " :-m"});
      EXPECT_EQ(view.Info, Cp("&1ИГРА ОСТАНОВЛЕНА..."_cp));
    }
  }
}

// The 324 reply for another channel is ignored; for this channel, m in the modes means that a game
// is running, which enables SBCh and leaves the phase at PhaseUnknown.
TEST_F(ChannelEventsTest, ChannelModesReplyTellsWhetherAGameRuns) {
  Feed({":Dasha!d@h JOIN :#veskzone", ":irc.veskzone.test 324 Dasha #other :+m"});
  EXPECT_TRUE(view.Info.empty());
  Feed({":irc.veskzone.test 324 Dasha #veskzone :+ntm"});
  EXPECT_EQ(view.Info, Cp("&4Игра уже идет. Можно предложить заменить игрока."_cp));
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
  EXPECT_EQ(s.Game.Phase, PhaseUnknown);

  view.Reset();
  // No game, but a registration may be open: the client waits for the bot's word.
  Feed({":irc.veskzone.test 324 Dasha #veskzone :+nt"});
  EXPECT_EQ(view.Info, Cp("&1Ждём слова ведущего…"_cp));
  EXPECT_EQ(s.Game.Phase, PhaseUnknown);
  // Without m, the client only waits, and SB2 stays disabled.
  EXPECT_FALSE(s.Btn(Button::SB2).Enabled);

  // The phase has left PhaseUnknown: a second reply changes nothing.
  view.Reset();
  s.Game.Phase = PhaseRegistration;
  Feed({":irc.veskzone.test 324 Dasha #veskzone :+nt"});
  // InfoCalls is checked rather than Info, so that even an empty write to the info bar would
  // count.
  EXPECT_TRUE(view.InfoCalls.empty());
  EXPECT_EQ(s.Game.Phase, PhaseRegistration);
}

TEST_F(ChannelEventsTest, SpeakingUnvoicedIsExplainedInTheChat) {
  // The 404 reply is not shown as the server wrote it; it becomes one explanatory chat line.
  Feed({":irc.veskzone.test 404 Dasha #veskzone :You cannot send messages to this channel"});
  EXPECT_EQ(view.Chat, Lines{Cp("*** Вы не в игре и не можете говорить здесь."_cp)});
}

TEST_F(ChannelEventsTest, ClosingLineEndsTheLink) {
  Connect();
  session->Conn.SB1Click();  // QUIT asked for
  Feed({"ERROR :Closing link: (d@127.0.0.1) [Quit: bye]"});
  // The ERROR line stops and disconnects the link, turns off the ping, clears the quitting flag,
  // sets the SB1 image back to 0 and reports that there is no connection.
  EXPECT_FALSE(link.running);
  EXPECT_FALSE(link.connected);
  EXPECT_FALSE(session->Conn.PingEnabled());
  EXPECT_FALSE(session->Conn.Quitting());
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
}

}  // namespace
