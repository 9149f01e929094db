// SPDX-License-Identifier: GPL-3.0-or-later
// Every sentence the game master can say, read through the shipped template table by the
// client's own translator, must be the event the game master means by it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/sentences.h"
#include "logic/bot/translator.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "sim_table.h"

namespace host {
namespace {

// Before each test, the fixture loads the shipped template table into a client state, which every
// Read parses against.
class Shipped : public ::testing::Test {
 protected:
  void SetUp() override {
    // With MAFIA_SOURCE_DIR unset, the path is relative to the working directory. A failed load
    // stops the test in SetUp.
    const char* src = std::getenv("MAFIA_SOURCE_DIR");
    ASSERT_TRUE(LoadTemplateFile(s, std::string(src ? src : ".") + "/data/botmsgs.txt"));
  }
  // The event the client makes of a sentence, or "(none)".
  std::string Read(const std::string& text) {
    // ev is preset to "(none)", and whatever ParseMsg leaves in it is the answer, so an untouched
    // value reads as no event.
    std::string ev = "(none)";
    ParseMsg(s, text, ev);
    return ev;
  }
  void Expect(const Sentence& x) {
    // Both sides are compared as UTF-8, so a mismatch prints readably next to the traced sentence.
    SCOPED_TRACE(cp1251::ToUtf8(x.Text));
    EXPECT_EQ(cp1251::ToUtf8(Read(x.Text)), cp1251::ToUtf8(x.Event));
  }
  ClientState s;
};

TEST_F(Shipped, EverySentenceWithEveryRoleAndAwkwardNames) {
  // The nicks hold dashes, brackets, braces and underscores. Each sentence must parse back to
  // exactly the event the host attached, with the nick inside.
  const std::vector<std::string> nicks = {"Bob", "a-b", "x[y]", "Zed}", "t]", "Ira_{1}"};
  for (int r = 0; r < kDealtRoles; ++r) {
    const Role role = static_cast<Role>(r);
    Expect(say::Offer(role, 2));
    Expect(say::Assigned(role));
    // Only roles with a night move have "your move" and "role moved" sentences to check.
    if (Info(role).Night != Move::None) {
      Expect(say::YourMove(role));
      Expect(say::RoleMoved(role));
    }
    for (const auto& n : nicks) {
      Expect(say::CheckResult(n, role));
      Expect(say::KilledAtNight(role, n, cp1251::FromUtf8("Закрыл собой Bob")));
      Expect(say::Executed(role, n));
      Expect(say::Left(role, n));
    }
  }
  for (const auto& n : nicks) {
    Expect(say::Healed(n));
    Expect(say::LawyerReport(n));
    Expect(say::Candidate(n));
    Expect(say::Defence(n, 20));
    Expect(say::FinalVote(n));
    Expect(say::Chosen(n));
    Expect(say::Vote(n, true, 3, 1));
    Expect(say::Vote(n, false, 0, 12));
    Expect(say::RemovedIdle(n));
    Expect(say::NickChanged(n, "New" + n));
  }
  // The counts include zero, one and values of two and three digits.
  for (int n : {0, 1, 45, 120}) {
    Expect(say::Stopped(n));
    Expect(say::RegistrationOpens(n));
    Expect(say::RegistrationGoesOn(n));
    Expect(say::RegistrationClosed(n));
  }
  // The unary plus turns each captureless lambda into a plain function pointer, so one initializer
  // list can hold them all.
  for (auto* x : {+[] { return say::RegistrationRunning(); }, +[] { return say::Registered(); },
                  +[] { return say::RoleConfirmed(); }, +[] { return say::RolesDealt(); },
                  +[] { return say::NightFalls(); }, +[] { return say::NightEnds(); },
                  +[] { return say::MafiaMissed(); }, +[] { return say::DayBegins(); },
                  +[] { return say::OtherCandidate(); }, +[] { return say::Argue(); },
                  +[] { return say::Idle(); }, +[] { return say::ReplaceRefused(); },
                  +[] { return say::ReplaceAccepted(); }})
    Expect(x());
  for (Winner w : {Winner::Town, Winner::Mafia, Winner::Maniac, Winner::Draw})
    Expect(say::GameOver(w));
  Expect(say::Summary(3, 2));
  Expect(say::MafiaList({"Bob", "x[y]"}, "Zed}", "t]"));
  Expect(say::MafiaList({"Bob"}, "", ""));
  Expect(say::Tally(3, 1, {{"Bob", 2}, {"t]", 1}}));
  Expect(say::Tally(0, 4, {}));
  Expect(say::AliveList(nicks));
  Expect(say::RoleSummary(
      {{Role::Civilian, 3}, {Role::Katani, 1}, {Role::Mobster, 2}, {Role::Girl, 1}}));
  Expect(
      say::RolesOfPlayers({{"Bob", Role::Doctor}, {"t]", Role::Lawyer}, {"Zed}", Role::Civilian}}));
}

TEST_F(Shipped, RefusalsAreNoEvent) {
  // This loops over every Why value from zero through Full, so any refusal after Full would go
  // unchecked. Each text must be non-empty and parse to no event.
  for (int w = 0; w <= static_cast<int>(refuse::Why::Full); ++w) {
    const std::string text = refuse::Text(static_cast<refuse::Why>(w));
    SCOPED_TRACE(cp1251::ToUtf8(text));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(Read(text), "(none)");
  }
}

// Whatever a whole game makes the host say, at several table sizes and seeds.
TEST_F(Shipped, EverythingSaidInWholeGames) {
  for (int players : {4, 6, 9, 16}) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("players " + std::to_string(players) + ", seed " + std::to_string(seed));
      SimTable t(players, seed);
      ASSERT_TRUE(t.Play(2));
      // Mode lines and lines without an event are skipped. Every other line from the simulated
      // games must read back as its own event.
      for (const Out& o : t.said)
        if (o.To != Out::Kind::Mode && !o.Event.empty()) Expect({o.Text, o.Event});
    }
  }
}

}  // namespace
}  // namespace host
