// SPDX-License-Identifier: GPL-3.0-or-later
// Screen-lag measurements: once installed on the chat memo's viewport (when
// MAFIA_REPORT_LAG names a file), it writes a line to that file at each paint of the
// memo that shows a newer mark: the monotonic time in microseconds and the number after
// the last "#" of the latest line that has one, the mark that a benchmark's stream puts
// on its chat lines. The benchmark compares it with the time the line was sent.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <chrono>
#include <cstdio>

class ScreenLag : public QObject {
 public:
  ScreenLag(QPlainTextEdit* memo, const char* path) : memo_(memo), out_(std::fopen(path, "w")) {}
  ~ScreenLag() override {
    if (out_) std::fclose(out_);
  }
  ScreenLag(const ScreenLag&) = delete;
  ScreenLag& operator=(const ScreenLag&) = delete;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && out_) {
      // The latest marked line: the memo's last lines may be others (the client's own).
      long long mark = -1;
      int looked = 0;
      for (QTextBlock b = memo_->document()->lastBlock(); b.isValid() && looked < 64 && mark < 0;
           b = b.previous(), ++looked) {
        const QString text = b.text();
        const qsizetype hash = text.lastIndexOf(QLatin1Char('#'));
        bool ok = false;
        const long long n = hash < 0 ? 0 : text.mid(hash + 1).trimmed().toLongLong(&ok);
        if (ok) mark = n;
      }
      if (mark > last_) {
        last_ = mark;
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        std::fprintf(out_, "%lld %lld\n", static_cast<long long>(now.count()), mark);
        std::fflush(out_);
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QPlainTextEdit* memo_;
  std::FILE* out_;
  long long last_ = -1;
};
