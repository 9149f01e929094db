// SPDX-License-Identifier: GPL-3.0-or-later
// Why a link could not be made or ended, as a kind and the system's own words. The
// platform says what happened; the logic words it for the player and decides what to
// do next from the kind alone.
#pragma once

#include <string>

enum class LinkErrorKind {
  None,                // no error: the link is up
  BadAddress,          // no server, a port that is no number, a name that does not resolve
  Refused,             // nothing listens on the port
  Unreachable,         // no route to the server's network
  TimedOut,            // the server did not answer in time
  Reset,               // the server reset the connection
  Broken,              // the connection broke under a write (broken pipe)
  ClosedByServer,      // the server closed the connection
  TlsUnavailable,      // no TLS library on this computer
  CertificateRefused,  // the server's certificate did not pass the check
  TlsOnPlainPort,      // TLS was asked of a port that speaks plain IRC
  PlainOnTlsPort,      // plain IRC was sent to a port that speaks only TLS
  TlsTimedOut,         // the TLS handshake did not end in time
  TlsFailed,           // the TLS handshake or a TLS record failed otherwise
  Other,               // anything else the system reported
};

// What is wrong with a refused certificate.
enum class CertificateProblem {
  SelfSigned,
  UnknownIssuer,
  Expired,
  NotYetValid,
  OtherName,
  Revoked,
  Other,
};

struct LinkError {
  LinkErrorKind kind = LinkErrorKind::None;
  // What the system said, in its words (strerror, the resolver, OpenSSL).
  std::string detail;
  // The server as the player named it, for the kinds that name it (the TLS ones).
  std::string host;
  CertificateProblem certificate = CertificateProblem::Other;  // with CertificateRefused
  bool silent = false;  // with TlsOnPlainPort: the port said nothing, rather than plain text

  explicit operator bool() const { return kind != LinkErrorKind::None; }
};

// The kind of a failed system call's errno.
LinkErrorKind KindOfErrno(int err);
