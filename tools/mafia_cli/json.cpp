// SPDX-License-Identifier: GPL-3.0-or-later
#include "json.h"

#include "platform/cp1251.h"

std::string JsonQuote(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

// The CP1251 input is turned into UTF-8 first, and only then escaped and quoted.
Json Json::Str(std::string_view cp1251) {
  return Json(JsonQuote(cp1251::ToUtf8(cp1251)));
}

Json Json::StrArray(const std::vector<std::string>& cp1251) {
  JsonArray a;
  for (const auto& s : cp1251) a.Add(Str(s));
  return a.Build();
}

Json JsonArray::Build() const {
  std::string t = "[";
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i) t += ", ";
    t += items_[i].text_;
  }
  return Json(t + "]");
}

// Keys are quoted as they are given, without any CP1251 conversion; a key added twice is written
// twice.
Json JsonObject::Build() const {
  std::string t = "{";
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i) t += ", ";
    t += JsonQuote(fields_[i].first);
    t += ": ";
    t += fields_[i].second.text_;
  }
  return Json(t + "}");
}
