// The application's own icon: a playing card with the мафия's bomb, drawn from the same
// vector picture as the role mark, for the window, the tray and the launcher entry.
#pragma once

#include <QIcon>
#include <QImage>

// A square render of `size` pixels with a transparent background.
QImage AppIconImage(int size);
QIcon AppIcon();
