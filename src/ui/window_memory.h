// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size and where the player put its splitters, kept in the settings
// store from one run to the next.
#pragma once

class SettingsStore;
class TMainForm;

// After the window is first shown: the stored size and splitters, where there are any.
void RestoreLayout(TMainForm& form, SettingsStore& store);
// When the window closes.
void SaveLayout(TMainForm& form, SettingsStore& store);
