// SPDX-License-Identifier: GPL-3.0-or-later
// mafia-cli journal: the games of the journal, as JSON (the default) or CSV, so that a
// player can take their record elsewhere. Reads while a running client may write.
#include <QString>
#include <ctime>
#include <iostream>

#include "commands.h"
#include "journal/journal_file.h"
#include "json.h"
#include "logic/bot/roles.h"
#include "platform/cp1251.h"
#include "platform/system_time.h"

namespace {

// A time as ISO 8601 in UTC, or empty when it is no date a game can have had (a
// journal's hostile or damaged row): from 1970 to the end of the year 9999.
std::string IsoTime(int64_t t) {
  // This bound keeps the year to four digits, so the formatted time (20 characters) fits in buf.
  constexpr int64_t kLast = 253402300799;  // 9999-12-31T23:59:59Z
  if (t < 0 || t > kLast) return {};
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  // A time the platform cannot break down also gives an empty string.
  if (!systime::Utc(tt, tm)) return {};
  char buf[32];
  // strftime returns 0 when the result does not fit, and buf would then hold nothing usable.
  if (std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm) == 0) return {};
  return buf;
}

// An unusable time becomes JSON null rather than an empty string.
Json TimeJson(int64_t t) {
  const std::string iso = IsoTime(t);
  return iso.empty() ? Json::Null() : Json::Str(iso);
}

// RoleTitles is indexed by role number and holds CP1251 text, which Str converts; a number outside
// the known roles becomes null.
Json Role(int r) {
  return IsRoleNumber(r) ? Json::Str(RoleTitles[static_cast<size_t>(r)]) : Json::Null();
}

// Each table is indexed by the record's stored number; kWinner[0] is null, so a Won of 0 prints as
// null in JSON and as an empty field in CSV.
constexpr const char* kWinner[] = {nullptr, "town", "mafia", "maniac", "draw"};
constexpr const char* kEnd[] = {"over", "channel-stopped", "new-registration", "link-lost",
                                "closing"};
constexpr const char* kResult[] = {"watched", "won", "lost", "draw", "unfinished", "unknown"};
constexpr const char* kCause[] = {"left", "executed", "killed-at-night", "idle"};

// The size comes from the array itself, so a number past the end from a damaged row gives nullptr
// instead of reading beyond the table.
template <size_t N>
const char* Word(const char* const (&words)[N], size_t i) {
  return i < N ? words[i] : nullptr;
}

Json Ascii(const char* word) {
  return word ? Json::Str(word) : Json::Null();
}

// -2 marks a player with no FinalRoles entry; the loop does not stop at the first match, so with
// duplicate names the last entry wins.
Json GameJson(const GameRecord& g) {
  JsonArray players, departures;
  for (const std::string& p : g.Players) {
    int role = -2;
    for (const FinalRole& f : g.FinalRoles)
      if (f.Name == p) role = f.Role;
    players.Add(JsonObject()
                    .Add("name", Json::Str(p))
                    .Add("finalRole", role == -2 ? Json::Null() : Role(role))
                    .Build());
  }
  for (const Departure& d : g.Departures)
    departures.Add(JsonObject()
                       .Add("name", Json::Str(d.Name))
                       .Add("role", Role(d.Role))
                       .Add("cause", Ascii(Word(kCause, static_cast<size_t>(d.Cause))))
                       .Add("night", Json::Num(d.Night))
                       .Add("day", Json::Num(d.Day))
                       .Build());
  // Keys appear in exactly this order, because JsonObject keeps the order of its Add calls.
  return JsonObject()
      .Add("channel", Json::Str(g.Channel))
      .Add("gameMaster", Json::Str(g.GameMaster))
      .Add("started", TimeJson(g.Started))
      .Add("ended", TimeJson(g.Ended))
      .Add("nights", Json::Num(g.Nights))
      .Add("days", Json::Num(g.Days))
      .Add("winner", Ascii(Word(kWinner, static_cast<size_t>(g.Won))))
      .Add("end", Ascii(Word(kEnd, static_cast<size_t>(g.End))))
      .Add("tookPart", Json::Bool(g.TookPart))
      .Add("role", g.TookPart ? Role(g.MyRole) : Json::Null())
      .Add("survived", Json::Bool(g.Survived))
      .Add("result", Ascii(Word(kResult, static_cast<size_t>(OutcomeOf(g)))))
      .Add("players", players)
      .Add("departures", departures)
      .Build();
}

// A CSV field: quoted, quotes doubled; text that a spreadsheet would run as a formula
// starts with an apostrophe instead.
std::string Csv(std::string_view utf8) {
  // Doubling quotes turns a"b into "a""b"; a leading = as in =SUM(A1) gives "'=SUM(A1)", so a
  // spreadsheet shows the text instead of running it.
  std::string out = "\"";
  if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos)
    out += '\'';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Every line ends in CR LF, and players and departures are given only as counts.
void PrintCsv(const std::vector<GameRecord>& games) {
  std::cout << "started,ended,channel,game_master,took_part,role,result,survived,winner,"
               "nights,days,players,departures\r\n";
  for (const GameRecord& g : games) {
    const char* winner = Word(kWinner, static_cast<size_t>(g.Won));
    // The role column stays empty unless the player took part and the stored number is a known
    // role.
    const std::string role = g.TookPart && IsRoleNumber(g.MyRole)
                                 ? cp1251::ToUtf8(RoleTitles[static_cast<size_t>(g.MyRole)])
                                 : "";
    std::cout << IsoTime(g.Started) << ',' << IsoTime(g.Ended) << ','
              << Csv(cp1251::ToUtf8(g.Channel)) << ',' << Csv(cp1251::ToUtf8(g.GameMaster)) << ','
              << (g.TookPart ? 1 : 0) << ',' << Csv(role) << ','
              << Word(kResult, static_cast<size_t>(OutcomeOf(g))) << ',' << (g.Survived ? 1 : 0)
              << ',' << (winner ? winner : "") << ',' << g.Nights << ',' << g.Days << ','
              << g.Players.size() << ',' << g.Departures.size() << "\r\n";
  }
}

}  // namespace

// The journal path given by the option takes precedence; otherwise the default path is used, and a
// read failure prints the reader's own message.
int RunJournal(const CliOptions& o) {
  const QString path = o.db ? QString::fromLocal8Bit(o.db->c_str()) : DefaultJournalPath();
  std::string error;
  const auto journal = ReadJournalFile(path, error);
  if (!journal) {
    std::cerr << "mafia-cli: " << error << "\n";
    return 1;
  }
  const std::vector<GameRecord> games = journal->Games();
  if (o.csv) {
    PrintCsv(games);
  } else {
    JsonArray all;
    for (const GameRecord& g : games) all.Add(GameJson(g));
    std::cout << all.Build().Text() << "\n";
  }
  return 0;
}
