// The application's style, with one difference: the picture of a tool bar's overflow
// button is fetched only when that button is first drawn. Qt makes the button (hidden)
// with every tool bar and reads its picture from a file at once, which probes every
// image-format plug-in at start-up for a button that a window of normal width never shows.
#pragma once

#include <QProxyStyle>

class QuietStyle : public QProxyStyle {
 public:
  QuietStyle();
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
