// SPDX-License-Identifier: GPL-3.0-or-later
// Games as the practice table plays them, made up for the journal's benchmarks: twelve
// players, the departures of a few nights and days, and an event page of about eighty lines.
#pragma once

#include <string>

#include "journal/journal_file.h"
#include "logic/journal/game_record.h"
#include "platform/cp1251.h"

inline GameRecord BenchGame(uint64_t key) {
  GameRecord g;
  g.Key = key;
  g.Channel = "#veskzone";
  g.GameMaster = "DoMiVex";
  g.Started = 1700000000 + static_cast<int64_t>(key) * 900;
  g.Ended = g.Started + 840;
  g.Nights = 4;
  g.Days = 4;
  for (int i = 0; i < 12; ++i)
    g.Players.push_back("Player" + std::to_string((key + static_cast<uint64_t>(i)) % 97));
  for (int i = 0; i < 12; ++i) g.FinalRoles.push_back({g.Players[static_cast<size_t>(i)], i});
  for (int i = 0; i < 8; ++i)
    g.Departures.push_back({g.Players[static_cast<size_t>(i)], i,
                            static_cast<DepartureCause>(i % 3), i / 2 + 1, i / 2});
  g.Won = static_cast<Winner>(1 + key % 3);
  g.TookPart = key % 5 != 0;
  g.MyRole = static_cast<int>(key % 12);
  g.Survived = key % 2 == 0;
  const std::string night = cp1251::FromUtf8("-  НОЧЬ "), day = cp1251::FromUtf8("-  ДЕНЬ ");
  for (int round = 1; round <= 4; ++round) {
    g.Page.push_back(night + std::to_string(round));
    g.Page.push_back("%03 %17 " + g.Players[static_cast<size_t>(round)]);
    g.Page.push_back("%12%21" + g.Players[static_cast<size_t>(round + 4)] + "%04%19");
    g.Page.push_back(day + std::to_string(round));
    for (int v = 0; v < 12; ++v)
      g.Page.push_back(std::to_string(v) + " " + std::to_string(12 - v) + " %17 " +
                       g.Players[static_cast<size_t>(v)]);
    g.Page.push_back("- %20 1: " + g.Players[static_cast<size_t>(round + 6)]);
    g.Page.push_back("%20 " + g.Players[static_cast<size_t>(round + 6)] + "%17");
  }
  g.Page.push_back(cp1251::FromUtf8("-ИГРА ЗАКОНЧЕНА"));
  for (const FinalRole& f : g.FinalRoles)
    g.Page.push_back("%24 " + f.Name + "  %22" + std::to_string(f.Role));
  return g;
}

// A journal file of `games` games (made once; kept for later runs of the same size).
inline bool MakeBenchJournal(const QString& path, int games) {
  OpenedJournal j = OpenJournalFile(path);
  if (!j.journal) return false;
  const auto have = j.journal->Summaries().size();
  for (int i = static_cast<int>(have); i < games; ++i)
    if (!j.journal->Save(BenchGame(static_cast<uint64_t>(i) + 1))) return false;
  return true;
}
