// SPDX-License-Identifier: GPL-3.0-or-later
// Hardening of the client process itself.
#pragma once

namespace process {

// No core file of this process: its memory holds the password in the clear while a
// link is up. Also keeps other processes of the same user from reading that memory.
// True when both limits took effect.
bool DisableCoreDumps();

}  // namespace process
