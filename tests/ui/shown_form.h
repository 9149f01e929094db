// SPDX-License-Identifier: GPL-3.0-or-later
// The main window shown at its first size, its logs in a scratch working folder that
// goes with it: what the widget tests of the whole window start from.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ui/main_form.h"
#include "ui/qt_app.h"

class ShownForm {
 public:
  ShownForm() : previous_((App(), QDir::currentPath())) {
    QDir::setCurrent(work_.path());
    form_ = std::make_unique<TMainForm>(false);
    form_->resize(743, 527);
    form_->show();
  }
  // The window goes before the working folder is given back.
  ~ShownForm() {
    form_.reset();
    QDir::setCurrent(previous_);
  }
  ShownForm(const ShownForm&) = delete;
  ShownForm& operator=(const ShownForm&) = delete;

  bool Exposed() { return QTest::qWaitForWindowExposed(form_.get()); }
  TMainForm& Form() { return *form_; }

 private:
  QString previous_;
  QTemporaryDir work_;
  std::unique_ptr<TMainForm> form_;
};
