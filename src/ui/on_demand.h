// SPDX-License-Identifier: GPL-3.0-or-later
// A control of the main window that is made the first time it is used: start-up does
// not build what the player has not asked to see. Used like the plain pointer it
// stands for; Made() looks without making.
#pragma once

#include <functional>
#include <utility>

template <typename T>
class OnDemand {
 public:
  // `make` builds the control (and its siblings) and hands it to Set.
  explicit OnDemand(std::function<void()> make) : make_(std::move(make)) {}
  OnDemand(const OnDemand&) = delete;
  OnDemand& operator=(const OnDemand&) = delete;

  T* get() const {
    if (!control_) make_();
    return control_;
  }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }  // NOLINT: stands for the pointer
  // The control if it has been made, else null.
  T* Made() const { return control_; }
  void Set(T* control) { control_ = control; }

 private:
  std::function<void()> make_;
  T* control_ = nullptr;
};
