// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the pictures the window draws itself: the info bar
// says its words, the own-role picture its role and what the role does tonight.
#pragma once

// Installs the interfaces once for the whole program.
void InstallAccessibility();
