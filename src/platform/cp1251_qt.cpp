// SPDX-License-Identifier: GPL-3.0-or-later
// The code page and Qt's strings, for the widgets that draw and take text.
#include <QString>

#include "platform/cp1251.h"

namespace cp1251 {

QString ToQString(std::string_view text) {
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* d = out.data();
  for (char c : text) *d++ = QChar(CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out.push_back(Encode(c.unicode()));
  return out;
}

}  // namespace cp1251
