// SPDX-License-Identifier: GPL-3.0-or-later
// The application's own icon: a playing card with the мафия's bomb, drawn from the same
// vector picture as the role mark, for the window, the tray and the launcher entry.
#pragma once

#include <QIcon>
#include <QImage>
#include <cstdint>

// The sizes the window's icon is made at.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A square render of `size` pixels with a transparent background.
QImage AppIconImage(int size);

// The icon rendered at build time at one size: premultiplied ARGB, row after row.
struct RenderedIcon {
  int size;
  const std::uint32_t* pixels;
};
// The client's renders (made by make_app_icon into the client's own binary).
extern const RenderedIcon kRenderedAppIcon[];
extern const int kRenderedAppIconCount;

// From now on AppIcon() is made of these pictures instead of painting its own; they
// must live as long as the program.
void UseRenderedAppIcon(const RenderedIcon* pictures, int count);
// The icon at the sizes a desktop asks for.
QIcon AppIcon();
