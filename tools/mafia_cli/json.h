// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny JSON writer for mafia-cli: values are built as text, objects keep their keys in
// the order they were added, and every string is CP1251 text written out as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Json {
 public:
  static Json Str(std::string_view cp1251);  // CP1251 bytes, written as UTF-8
  static Json Num(int64_t n) { return Json(std::to_string(n)); }
  static Json Bool(bool b) { return Json(b ? "true" : "false"); }
  static Json Null() { return Json("null"); }
  static Json StrOrNull(const std::string* cp1251) { return cp1251 ? Str(*cp1251) : Null(); }
  static Json StrArray(const std::vector<std::string>& cp1251);

  const std::string& Text() const { return text_; }

 private:
  explicit Json(std::string text) : text_(std::move(text)) {}
  friend class JsonArray;
  friend class JsonObject;
  std::string text_;
};

class JsonArray {
 public:
  JsonArray& Add(Json v) {
    items_.push_back(std::move(v));
    return *this;
  }
  Json Build() const;

 private:
  std::vector<Json> items_;
};

// An ordered object: more keys may be appended before it is built and printed.
class JsonObject {
 public:
  JsonObject& Add(std::string_view key, Json v) {
    fields_.emplace_back(std::string(key), std::move(v));
    return *this;
  }
  JsonObject& Add(std::string_view key, const JsonObject& o) { return Add(key, o.Build()); }
  JsonObject& Add(std::string_view key, const JsonArray& a) { return Add(key, a.Build()); }
  Json Build() const;

 private:
  std::vector<std::pair<std::string, Json>> fields_;
};

// The escaped JSON form of UTF-8 text, quotes included.
std::string JsonQuote(std::string_view utf8);
