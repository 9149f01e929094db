// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: a byte stream from the server cut into random chunks goes through line
// assembly, cleaning, splitting and queueing. The lines must not depend on where the
// stream was cut, none may pass the cap, and no queued line may carry a second command.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "logic/irc/irc_line.h"
#include "logic/irc/line_cleaning.h"
#include "logic/irc/line_queues.h"
#include "platform/tcp_client.h"

namespace {

// What the stream must give, whatever its chunks: every line ended by a line feed,
// cut at the cap.
std::vector<std::string> Expected(std::string_view stream) {
  std::vector<std::string> lines;
  for (size_t nl; (nl = stream.find('\n')) != std::string_view::npos;) {
    lines.emplace_back(stream.substr(0, std::min(nl, LineAssembler::kMaxLine)));
    stream.remove_prefix(nl + 1);
  }
  return lines;
}

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void CheckLine(const std::string& raw) {
  FUZZ_CHECK(raw.size() <= LineAssembler::kMaxLine);
  FUZZ_CHECK(raw.find('\n') == std::string::npos);

  const std::string clean = CleanLine(raw);
  FUZZ_CHECK(clean.size() <= raw.size());
  FUZZ_CHECK(std::none_of(clean.begin(), clean.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 32; }));
  FUZZ_CHECK(CleanLine(clean) == clean);

  const IrcLineView v = SplitLineView(clean);
  for (std::string_view part : {v.Prefix, v.Command, v.Param, v.Trailing, v.Sender})
    FUZZ_CHECK(Inside(part, clean));

  // A raw line queued as is (typed text may carry anything) goes out as one command.
  LineQueues q;
  q.Queue(raw);
  const std::optional<std::string> out = q.PeekOut();
  FUZZ_CHECK(out.has_value());
  FUZZ_CHECK(out->find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  FUZZ_CHECK(raw.compare(0, out->size(), *out) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reader in(data, size);
  // The first bytes give the chunk sizes, used in turn.
  uint8_t sizes[4];
  for (uint8_t& s : sizes) s = in.Byte();
  const std::string_view stream = in.Rest();

  LineAssembler a;
  std::vector<std::string> got;
  size_t at = 0;
  for (size_t turn = 0; at < stream.size(); ++turn) {
    const size_t chunk = std::min<size_t>(stream.size() - at, 1 + sizes[turn % 4] * 37u);
    a.Feed(stream.substr(at, chunk));
    at += chunk;
    std::string line;
    while (a.Next(line)) {
      CheckLine(line);
      got.push_back(std::move(line));
    }
    // Nothing complete is left, so only the unterminated tail is held: at most the cap.
    FUZZ_CHECK(a.Held() <= LineAssembler::kMaxLine);
  }
  FUZZ_CHECK(got == Expected(stream));
  return 0;
}
