// SPDX-License-Identifier: GPL-3.0-or-later
// A splitter whose handles the eye finds: a shaded bar with a grip of dots in its middle,
// and a tip that says it can be dragged.
#pragma once

#include <QSplitter>

class GripSplitter : public QSplitter {
  Q_OBJECT
 public:
  static constexpr int kHandleWidth = 6;
  GripSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  QSplitterHandle* createHandle() override;
};
