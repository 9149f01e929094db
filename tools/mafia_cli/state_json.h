// SPDX-License-Identifier: GPL-3.0-or-later
// The client's state as one JSON object, for "mafia-cli decode" and later commands that
// append more keys before printing.
#pragma once

#include "json.h"

struct ClientState;
class RecordingView;

JsonObject StateJson(ClientState& s, const RecordingView& view);
