#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a terminal program (irssi in the side-by-side benchmarks) in a pseudo-terminal of
160 x 50 whose input never speaks, reads what it draws, and writes to OUTFILE a line each
time a higher mark "#N" of the benchmark's stream appears on its screen: the monotonic
time in microseconds and N. Writes the program's pid to OUTFILE.pid once it runs.

    pty-watch.py OUTFILE COMMAND [ARG...]
"""
import fcntl
import os
import re
import struct
import subprocess
import sys
import termios
import time

MARK = re.compile(rb"#(\d+)")


def main():
    out_path, cmd = sys.argv[1], sys.argv[2:]
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
    env = dict(os.environ, TERM="xterm")
    proc = subprocess.Popen(cmd, stdin=slave, stdout=slave, stderr=slave, env=env,
                            start_new_session=True, close_fds=True)
    os.close(slave)
    with open(out_path + ".pid", "w") as f:
        f.write(f"{proc.pid}\n")
    best = -1
    tail = b""
    with open(out_path, "w") as out:
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            now = time.monotonic_ns() // 1000
            data = tail + chunk
            top = max((int(m.group(1)) for m in MARK.finditer(data)), default=-1)
            # A mark cut at the end of a chunk is read again with the next one.
            tail = data[-12:]
            if top > best:
                best = top
                out.write(f"{now} {top}\n")
                out.flush()
    proc.wait()


if __name__ == "__main__":
    main()
