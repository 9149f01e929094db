#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the shipped template table botmsgs.txt (Windows-1251, CR LF) from its UTF-8 source."""
import pathlib

here = pathlib.Path(__file__).resolve().parent
lines = (here / "botmsgs.utf8.txt").read_text(encoding="utf-8").splitlines()
(here / "botmsgs.txt").write_bytes("".join(l + "\r\n" for l in lines).encode("cp1251"))
