/*
 * Implements the text file helpers with the C and C++ standard libraries alone, each call opening
 * and closing its own file; files are opened in binary mode, so the library translates no line
 * ends.
 */
#include "platform/text_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace textfile {

bool EnsureExists(const std::string& path) {
  // A file that opens for reading counts as existing and is left untouched; otherwise mode "ab"
  // creates it without truncating anything.
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool AppendLine(const std::string& path, std::string_view line) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // The line end is written even when the line itself failed, and the && keeps that earlier
  // failure in the result.
  ok = std::fwrite("\r\n", 1, 2, f) == 2 && ok;
  return std::fclose(f) == 0 && ok;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteAll(const std::string& path, std::string_view data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace textfile
