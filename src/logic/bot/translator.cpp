// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/bot/translator.h"

#include <cstring>
#include <functional>
#include <utility>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"

std::vector<std::string> SplitTemplateLines(std::string_view bytes) {
  if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos)
    bytes = bytes.substr(0, nul);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

bool UnscramblableLine(std::string_view line) {
  for (char c : line) {
    const auto b = static_cast<uint8_t>(static_cast<uint8_t>(c) ^ kScrambleKey);
    if (b == 0 || b == '\n' || b == '\r') return true;
  }
  return false;
}

void ScrambleTemplates(std::vector<std::string>& lines) {
  for (auto& line : lines)
    for (char& c : line) c = static_cast<char>(static_cast<uint8_t>(c) ^ kScrambleKey);
}

void ScrambleTemplates(ClientState& s) {
  ScrambleTemplates(s.BotTemplates);
}

namespace {

std::string JoinPath(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string path = dir;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The client never writes a line that unscrambles to a line end or a zero byte, so one
// read from a scrambled file is damage: it is left out of the table. Returns the
// numbers (from 1) of the lines left out.
std::vector<size_t> DropDamagedLines(std::vector<std::string>& lines) {
  std::vector<size_t> dropped;
  size_t kept = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      dropped.push_back(i + 1);
      continue;
    }
    if (kept != i) lines[kept] = std::move(lines[i]);
    ++kept;
  }
  lines.resize(kept);
  return dropped;
}

}  // namespace

bool LoadTemplateFile(ClientState& s, const std::string& path) {
  std::string bytes;
  if (!textfile::ReadAll(path, bytes)) return false;
  s.BotTemplates = SplitTemplateLines(bytes);
  if (EndsWith(path, ".dat")) {
    ScrambleTemplates(s);
    DropDamagedLines(s.BotTemplates);
  }
  return true;
}

void LoadPendingTemplates(ClientState& s) {
  if (!s.PendingTemplates) return;
  const std::function<void()> load = std::exchange(s.PendingTemplates, nullptr);
  if (s.BotTemplates.empty()) load();
}

std::vector<std::string> LoadBotTemplates(ClientState& s, const std::string& dir) {
  std::vector<std::string> problems;
  const std::string plain = JoinPath(dir, kPlainTemplatesFile);
  const std::string scrambled = JoinPath(dir, kScrambledTemplatesFile);
  std::string bytes;
  if (textfile::ReadAll(plain, bytes)) {
    s.BotTemplates = SplitTemplateLines(bytes);
    // A line with a byte that would scramble into a line end cannot survive the
    // scrambled file: it is kept in the table but reported, and the scrambled file is
    // not rewritten, so that a good earlier one is not replaced by a broken one.
    bool storable = true;
    for (size_t i = 0; i < s.BotTemplates.size(); ++i) {
      if (UnscramblableLine(s.BotTemplates[i])) {
        storable = false;
        std::string problem(kPlainTemplatesFile);
        problem += ": строка "_cp;
        problem += std::to_string(i + 1);
        problem += " содержит управляющий знак, который нельзя сохранить в "_cp;
        problem += kScrambledTemplatesFile;
        problems.push_back(std::move(problem));
      }
    }
    if (storable) {
      ScrambleTemplates(s);
      std::string out;
      for (const auto& line : s.BotTemplates) {
        out += line;
        out += "\r\n";
      }
      ScrambleTemplates(s);
      if (!textfile::WriteAll(scrambled, out))
        problems.push_back(std::string("Не удалось записать "_cp) + scrambled);
    }
    return problems;
  }
  if (textfile::ReadAll(scrambled, bytes)) {
    s.BotTemplates = SplitTemplateLines(bytes);
    ScrambleTemplates(s);
    for (const size_t line : DropDamagedLines(s.BotTemplates)) {
      std::string problem(kScrambledTemplatesFile);
      problem += ": строка "_cp;
      problem += std::to_string(line);
      problem += " повреждена и пропущена"_cp;
      problems.push_back(std::move(problem));
    }
    return problems;
  }
  s.BotTemplates.clear();
  std::string problem("Не удалось прочитать ни "_cp);
  problem += plain;
  problem += ", ни "_cp;
  problem += scrambled;
  problem += ": сообщения бота не будут распознаваться."_cp;
  problems.push_back(std::move(problem));
  return problems;
}

// ---------------------------------------------------------------------------------------
// The matcher. Captures are kept as spans of the message while a template is tried and
// are copied into TemplateArgs once per call, so that a failed attempt costs no
// allocation; TemplateArgs ends up as the step-by-step algorithm leaves it: the captures
// of the matching template, or of the last template tried when none matched.

namespace {

struct Span {
  size_t pos, len;
};

struct Attempt {
  std::vector<Span> caps;
  bool shortMsg = false;
  size_t resultAt = 0;  // index in the template of the text after "&&"
};

bool IsCaptureDigit(char c) {
  return c >= '1' && c <= '9';
}

// Runs the match part of `tpl` whose first "&" stands at `amp`. False when the template
// does not fit the message or is malformed.
bool MatchPart(std::string_view tpl, size_t amp, std::string_view msg, Attempt& a) {
  size_t mpos = amp;  // the prefix matched, so the message goes on where the "&" stands
  size_t t = amp;     // tpl[t] == '&'
  for (;;) {
    if (t + 1 >= tpl.size()) return false;
    const char code = tpl[t + 1];
    if (IsCaptureDigit(code)) {
      const size_t litStart = t + 2;
      const size_t next = tpl.find('&', litStart);
      if (next == std::string_view::npos || next == litStart) return false;
      const std::string_view lit = tpl.substr(litStart, next - litStart);
      if (mpos > msg.size()) return false;
      const size_t at = msg.find(lit, mpos);
      if (at == std::string_view::npos) return false;
      Span cap{mpos, at - mpos};
      const std::string_view text = msg.substr(cap.pos, cap.len);
      if (const size_t blank = text.rfind(' '); blank != std::string_view::npos) {
        cap.pos += blank + 1;
        cap.len -= blank + 1;
      }
      a.caps.push_back(cap);
      mpos = at + lit.size();
      t = next;
    } else if (code == '$') {
      const size_t from = mpos < msg.size() ? mpos : msg.size();
      a.caps.push_back({from, msg.size() - from});
      const size_t end = tpl.find("&&", t + 2);
      if (end == std::string_view::npos) return false;
      t = end;
    } else if (code == '!') {
      if (mpos >= msg.size()) a.shortMsg = true;
      const size_t next = tpl.find('&', t + 2);
      if (next == std::string_view::npos) return false;
      mpos += next - (t + 2);
      t = next;
    } else if (code == '&') {
      a.resultAt = t + 2;
      return true;
    } else {
      return false;
    }
  }
}

// Builds the event string into `out`. False for a malformed result part.
bool BuildResult(std::string_view tpl, std::string_view msg, const Attempt& a, std::string& out) {
  out.clear();
  size_t i = a.resultAt;
  while (i < tpl.size()) {
    const size_t amp = tpl.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(tpl.substr(i));
      break;
    }
    out.append(tpl.substr(i, amp - i));
    if (amp + 1 >= tpl.size()) return false;
    const char code = tpl[amp + 1];
    if (IsCaptureDigit(code)) {
      const size_t n = static_cast<size_t>(code - '1');
      if (n >= a.caps.size()) return false;
      out.append(msg.substr(a.caps[n].pos, a.caps[n].len));
    } else if (code == '$') {
      if (a.caps.empty()) return false;
      out.append(msg.substr(a.caps.back().pos, a.caps.back().len));
    } else if (code == '!') {
      if (a.shortMsg) return true;
    } else {
      return false;
    }
    i = amp + 2;
  }
  return true;
}

void StoreArgs(ClientState& s, std::string_view msg, const std::vector<Span>& caps) {
  s.TemplateArgs.resize(caps.size());
  for (size_t i = 0; i < caps.size(); ++i)
    s.TemplateArgs[i].assign(msg.data() + caps[i].pos, caps[i].len);
}

}  // namespace

bool ParseMsg(ClientState& s, std::string_view msg, std::string& result) {
  if (s.PendingTemplates) LoadPendingTemplates(s);
  if (s.BotTemplates.empty()) return false;
  thread_local Attempt a;
  thread_local std::string built;
  bool tried = false;
  for (const std::string& line : s.BotTemplates) {
    const std::string_view tpl(line);
    const void* found = std::memchr(tpl.data(), '&', tpl.size());
    if (!found) continue;
    const size_t amp = static_cast<size_t>(static_cast<const char*>(found) - tpl.data());
    if (amp > 0 &&
        (amp > msg.size() || tpl[0] != msg[0] || std::memcmp(tpl.data(), msg.data(), amp) != 0))
      continue;
    a.caps.clear();
    a.shortMsg = false;
    tried = true;
    if (!MatchPart(tpl, amp, msg, a) || !BuildResult(tpl, msg, a, built)) continue;
    StoreArgs(s, msg, a.caps);
    result.assign(built);
    return true;
  }
  if (tried) StoreArgs(s, msg, a.caps);
  return false;
}
