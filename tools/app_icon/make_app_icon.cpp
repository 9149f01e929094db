// Writes the application icon into a hicolor theme tree at the sizes a desktop asks for:
// make_app_icon OUTDIR NAME  ->  OUTDIR/hicolor/<n>x<n>/apps/NAME.png
#include <QDir>
#include <QString>
#include <cstdio>

#include "ui/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_app_icon OUTDIR NAME\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
    if (!QDir().mkpath(dir) || !AppIconImage(size).save(file, "PNG")) {
      std::fprintf(stderr, "make_app_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
