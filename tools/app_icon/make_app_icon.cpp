// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the application icon into a hicolor theme tree at the sizes a desktop asks for:
// make_app_icon OUTDIR NAME  ->  OUTDIR/hicolor/<n>x<n>/apps/NAME.png
// or, for the window's icon, its pixels as a C++ source that the client is built with:
// make_app_icon --source FILE.cpp
// and the image lists' pictures as a C++ source: make_app_icon --pictures FILE.cpp
// or the Windows program's icon file: make_app_icon --ico FILE.ico
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

#include "ui/app_icon.h"
#include "ui/image_list.h"

namespace {

int WriteSource(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "make_app_icon: cannot write %s\n", path);
    return 1;
  }
  std::fprintf(out, "// Made by make_app_icon: the window's icon, rendered at build time.\n");
  std::fprintf(out, "#include \"ui/app_icon.h\"\n\nnamespace {\n");
  for (int size : kAppIconSizes) {
    const QImage image = AppIconImage(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::fprintf(out, "const std::uint32_t k%d[] = {", size);
    for (int y = 0; y < size; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      for (int x = 0; x < size; ++x) std::fprintf(out, "%s0x%x,", x % 12 ? "" : "\n", row[x]);
    }
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "}  // namespace\n\nconst RenderedIcon kRenderedAppIcon[] = {");
  for (int size : kAppIconSizes) std::fprintf(out, "{%d, k%d}, ", size, size);
  std::fprintf(out, "};\nconst int kRenderedAppIconCount = %d;\n",
               static_cast<int>(std::size(kAppIconSizes)));
  return std::fclose(out) == 0 ? 0 : 1;
}

void WritePixels(std::FILE* out, const char* name, const std::vector<std::uint32_t>& pixels) {
  std::fprintf(out, "const std::uint32_t %s[] = {", name);
  for (size_t i = 0; i < pixels.size(); ++i)
    std::fprintf(out, "%s0x%x,", i % 12 ? "" : "\n", pixels[i]);
  std::fprintf(out, "};\n");
}

// The two image lists' pictures, so that the client draws no path for them at start-up.
int WritePictures(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "make_app_icon: cannot write %s\n", path);
    return 1;
  }
  std::fprintf(out,
               "// Made by make_app_icon: the image lists' pictures, rendered at build time.\n");
  std::fprintf(out, "#include \"ui/image_list.h\"\n\n");
  WritePixels(out, "kRenderedIL", IL().RenderAll());
  WritePixels(out, "kRenderedIL2", IL2().RenderAll());
  return std::fclose(out) == 0 ? 0 : 1;
}

// An .ico of PNG pictures (Windows Vista and later read them), one for each size the
// shell asks for.
int WriteIco(const char* path) {
  const int sizes[] = {16, 24, 32, 48, 64, 256};
  std::vector<QByteArray> pngs;
  for (int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!AppIconImage(size).save(&buffer, "PNG")) {
      std::fprintf(stderr, "make_app_icon: cannot render the %d-pixel icon\n", size);
      return 1;
    }
    pngs.push_back(png);
  }
  QByteArray ico;
  auto u16 = [&ico](unsigned v) {
    ico.append(static_cast<char>(v & 0xff));
    ico.append(static_cast<char>((v >> 8) & 0xff));
  };
  auto u32 = [&u16](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  u16(0);  // reserved
  u16(1);  // an icon
  u16(static_cast<unsigned>(std::size(sizes)));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(std::size(sizes));
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const unsigned side = sizes[i] >= 256 ? 0 : static_cast<unsigned>(sizes[i]);  // 0 is 256
    ico.append(static_cast<char>(side));
    ico.append(static_cast<char>(side));
    ico.append('\0');  // no palette
    ico.append('\0');
    u16(1);   // planes
    u16(32);  // bits a pixel
    u32(static_cast<std::uint32_t>(pngs[i].size()));
    u32(offset);
    offset += static_cast<std::uint32_t>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) ico.append(png);
  std::FILE* out = std::fopen(path, "wb");
  if (!out || std::fwrite(ico.constData(), 1, static_cast<size_t>(ico.size()), out) !=
                  static_cast<size_t>(ico.size())) {
    std::fprintf(stderr, "make_app_icon: cannot write %s\n", path);
    if (out) std::fclose(out);
    return 1;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--source") return WriteSource(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--pictures") return WritePictures(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--ico") return WriteIco(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: make_app_icon OUTDIR NAME | --source FILE.cpp | --pictures FILE.cpp | "
                 "--ico FILE.ico\n");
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
