// SPDX-License-Identifier: GPL-3.0-or-later
// One Qt application object for a test program whose parts need Qt's event loop (the
// practice table's game master): made before the first test, gone after the last.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "mafia-test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QCoreApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QCoreApplication> app_;
};
