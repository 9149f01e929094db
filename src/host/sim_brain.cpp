// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sim_brain.h"

#include <array>

#include "platform/cp1251.h"

namespace host {
namespace {

bool Starts(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}
// The word after `prefix` up to `end` (".", ". " ...), or empty.
std::string After(std::string_view text, std::string_view prefix, std::string_view end) {
  // With prefix "...гражданина " and end ". ", the text "...гражданина Ann. Казнить?" yields
  // "Ann". If end is absent, the rest of the text is taken. An empty result means the prefix did
  // not match, and callers test for that.
  if (!Starts(text, prefix)) return {};
  text.remove_prefix(prefix.size());
  return std::string(text.substr(0, text.find(end)));
}

// Chat lines a simulated player may drop in when a day begins.
constexpr std::array kTalk = {"Я мирный, честно."_cp, "Кто-то ведет себя подозрительно..."_cp,
                              "Давайте не спешить."_cp, "Ночью было шумно."_cp,
                              "Голосую по совести."_cp};

}  // namespace

SimBrain::SimBrain(std::string nick, uint64_t seed, Speed speed)
    : nick_(std::move(nick)), rng_(seed), speed_(speed) {}

// A person at a relaxed table takes longer; the simulated players keep step with them.
int64_t SimBrain::Delay() {
  // Fast gives 30–179 ms, Normal 1500–6999 ms, and Relaxed or any other value 2500–11499 ms, each
  // drawn from the seeded generator.
  switch (speed_) {
    case Speed::Fast:
      return 30 + rng_.Below(150);
    case Speed::Normal:
      return 1500 + rng_.Below(5500);
    case Speed::Relaxed:
      break;
  }
  return 2500 + rng_.Below(9000);
}

std::string SimBrain::Pick(bool sparePartners) {
  // role_ is range-checked before the cast, because it is -1 while the role is unknown.
  const bool mafia = role_ >= 0 && role_ < kDealtRoles && MafiaSide(static_cast<Role>(role_));
  std::vector<std::string> c;
  for (const auto& n : table_)
    if (n != nick_ && !(sparePartners && mafia && partners_.count(n))) c.push_back(n);
  // If sparing partners leaves nobody, anyone but me may be picked; if nobody else is voiced, my
  // own nick is returned.
  if (c.empty())
    for (const auto& n : table_)
      if (n != nick_) c.push_back(n);
  if (c.empty()) return nick_;
  return c[static_cast<size_t>(rng_.Below(static_cast<int>(c.size())))];
}

std::vector<SimAct> SimBrain::OnChannel(std::string_view text) {
  std::vector<SimAct> acts;
  // A new registration announcement starts a fresh game, so everything learnt in the last one is
  // dropped before answering it.
  if (Starts(text, "Начинается регистрация"_cp)) {
    registered_ = false;
    role_ = -1;
    partners_.clear();
    table_.clear();
  }
  if (Starts(text, "Начинается регистрация"_cp) || Starts(text, "Продолжается регистрация"_cp) ||
      Starts(text, "Идет регистрация"_cp)) {
    // registered_ turns true only on the private confirmation, so a reminder that arrives before
    // it sends "!reg" again.
    if (!registered_) acts.push_back({Delay(), true, "!reg"});
    return acts;
  }
  // A player who is not voiced or has no known role sends nothing for the rest of the game's
  // messages.
  if (!Alive() || role_ < 0) return acts;
  if (Starts(text, "Наступил день"_cp) || Starts(text, "Жители решили выбрать другую"_cp)) {
    const int64_t d = Delay();
    // A chat line, when drawn, goes out at half the delay so that it precedes the nomination; 12%
    // of the time the player nominates night instead of a person.
    if (Chance(25))
      acts.push_back(
          {d / 2, true, std::string(kTalk[static_cast<size_t>(rng_.Below(kTalk.size()))])});
    acts.push_back({d, true, Chance(12) ? std::string("!!ночь"_cp) : "!" + Pick(true)});
    return acts;
  }
  std::string accused = After(text, "Выбрана кандидатура гражданина "_cp, ". ");
  if (accused.empty())
    accused = After(text, "Окончательное голосование за кандидатуру гражданина "_cp, ". ");
  if (!accused.empty()) {
    if (accused == nick_) return acts;
    // A partner is voted against 15% of the time and anyone else 65%; partners_ holds only names
    // read from a mafia list, so without one nobody is spared.
    const bool yes = partners_.count(accused) ? Chance(15) : Chance(65);
    acts.push_back({Delay(), true, std::string(yes ? "!да"_cp : "!нет"_cp)});
    return acts;
  }
  if (After(text, "Оправдательная речь гражданина "_cp, ". ") == nick_) {
    acts.push_back({Delay() / 2, true, std::string("Я не виноват, это ошибка!"_cp)});
    acts.push_back({Delay(), true, std::string("!все"_cp)});
  }
  return acts;
}

std::vector<SimAct> SimBrain::OnPrivate(std::string_view text) {
  std::vector<SimAct> acts;
  if (Starts(text, "Вы зарегистрированы"_cp)) {
    registered_ = true;
  } else if (Starts(text, "Вам предлагается"_cp)) {
    // offered stays -1 if no opening or role word matches, so accepting such an offer leaves the
    // role unknown.
    int offered = -1;
    if (Starts(text, "Вам предлагается стать мафиози"_cp))
      offered = Num(Role::Mobster);
    else if (Starts(text, "Вам предлагается стать адвокатом"_cp))
      offered = Num(Role::Lawyer);
    const std::string word = After(text, "Вам предлагается роль "_cp, ".");
    for (int r = 0; r < kDealtRoles && !word.empty(); ++r)
      if (Info(static_cast<Role>(r)).OfferWord == word) offered = r;
    // An offer is accepted 85% of the time. role_ is set only on a yes, and the answer goes
    // privately to the game master.
    const bool yes = Chance(85);
    if (yes) role_ = offered;
    acts.push_back({Delay(), false, std::string(yes ? "!да"_cp : "!нет"_cp)});
  } else if (Starts(text, "Вам назначена роль: "_cp)) {
    const std::string word = After(text, "Вам назначена роль: "_cp, ".");
    for (int r = 0; r < kDealtRoles; ++r)
      if (Info(static_cast<Role>(r)).AssignWord == word) role_ = r;
  } else if (Starts(text, "Состав мафии: "_cp)) {
    std::string_view list = text.substr("Состав мафии: "_cp.size());
    // Each name follows a "." and runs to the next space, so "1.Ann 2.Bob" yields Ann and Bob.
    for (size_t dot = list.find('.'); dot != std::string_view::npos;
         dot = list.find('.', dot + 1)) {
      const auto end = list.find(' ', dot);
      partners_.insert(
          std::string(list.substr(dot + 1, end == std::string_view::npos ? end : end - dot - 1)));
    }
    for (auto tag : {"мафии - "_cp}) {
      // The tag ends both the journalist and the lawyer clauses, so every name after it is added
      // as well.
      for (size_t at = list.find(tag); at != std::string_view::npos; at = list.find(tag, at + 1)) {
        const auto from = at + tag.size();
        const auto end = list.find(' ', from);
        partners_.insert(
            std::string(list.substr(from, end == std::string_view::npos ? end : end - from)));
      }
    }
  } else if (Starts(text, "Ваш ход"_cp) && Alive() && role_ >= 0) {
    const Role r = static_cast<Role>(role_);
    const Move m = Info(r).Night;
    const bool kills = m == Move::Kill || m == Move::CheckOrKill;
    const bool second =
        (m == Move::CheckOrKill && Chance(40)) || (m == Move::HackOrDuck && Chance(30));
    const int64_t d = Delay();
    // A killer may first send a death-notice phrase at half the delay, so that it arrives before
    // the move.
    if (kills && Chance(30))
      acts.push_back({d / 2, false, std::string("!фраза Ничего личного."_cp)});
    // Healing and guarding may target a partner; every other move spares them.
    const std::string target = m == Move::Heal || m == Move::Guard ? Pick(false) : Pick(true);
    acts.push_back({d, false, (second ? "!!" : "!") + target});
  }
  return acts;
}

void SimBrain::OnVoice(std::string_view nick, bool given) {
  if (given)
    table_.insert(std::string(nick));
  else
    table_.erase(std::string(nick));
  if (nick == nick_ && !given) registered_ = false;
}

void SimBrain::OnModerated(bool on) {
  moderated_ = on;
  // Lifting moderation ends the game, so the table, role and partners are forgotten, while
  // registered_ is left as it is.
  if (!on) {
    table_.clear();
    role_ = -1;
    partners_.clear();
  }
}

void SimBrain::OnNick(std::string_view from, std::string_view to) {
  // Only names already held are renamed, which keeps both sets in step with nick changes.
  if (table_.erase(std::string(from))) table_.insert(std::string(to));
  if (partners_.erase(std::string(from))) partners_.insert(std::string(to));
}

}  // namespace host
