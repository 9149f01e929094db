// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link_error.h"

#include <cerrno>

LinkErrorKind KindOfErrno(int err) {
  switch (err) {
    case ECONNREFUSED:
      return LinkErrorKind::Refused;
    // No route to the network and no route to the host both count as Unreachable.
    case ENETUNREACH:
    case EHOSTUNREACH:
      return LinkErrorKind::Unreachable;
    case ETIMEDOUT:
      return LinkErrorKind::TimedOut;
    case ECONNRESET:
      return LinkErrorKind::Reset;
    case EPIPE:
      return LinkErrorKind::Broken;
    // Any code not listed, zero included, becomes Other, never None.
    default:
      return LinkErrorKind::Other;
  }
}
