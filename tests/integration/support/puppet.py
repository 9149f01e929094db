#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A scripted IRC user for the integration tests (the game bot, or another player).

usage: puppet.py PORT NICK [CHANNEL]
Connects to 127.0.0.1:PORT as NICK, joins CHANNEL when given, then sends every line
read on stdin as one raw IRC line, written in Windows-1251 (the test writes UTF-8).
A line "sleep SECONDS" pauses. A line "sync TOKEN" is a barrier: it sends
"PING :TOKEN", waits for the server's PONG with that token (so the server has handled
every line sent before it) and then prints "synced TOKEN". A line "await TOKEN TEXT"
waits until a line that holds TEXT has come from the server (a service's answer) and
then prints "synced TOKEN". It answers the server's PING and never speaks unasked.
"""
import socket, sys, threading, time

port, nick = int(sys.argv[1]), sys.argv[2]
chan = sys.argv[3] if len(sys.argv) > 3 else None
sock = socket.create_connection(("127.0.0.1", port))
lock = threading.Lock()
welcomed = threading.Event()

def send(line):
    with lock:
        sock.sendall(line.encode("cp1251") + b"\r\n")

def reader():
    buf = b""
    while True:
        try:
            data = sock.recv(4096)
        except OSError:
            break
        if not data:
            break
        buf += data
        while b"\n" in buf:
            line, buf = buf.split(b"\n", 1)
            line = line.rstrip(b"\r")
            with pong_lock:
                heard.append(line)
                pong_seen.notify_all()
            if line.startswith(b"PING"):
                send("PONG" + line[4:].decode("latin-1"))
            words = line.split(b" ")
            if len(words) >= 4 and words[1] == b"PONG":
                with pong_lock:
                    pongs.add(words[-1].lstrip(b":").decode("latin-1"))
                    pong_seen.notify_all()
            if b" 001 " in line:
                welcomed.set()
            if chan and b" 366 " in line:
                joined.set()
    welcomed.set()
    joined.set()

joined = threading.Event()
pong_lock = threading.Lock()
pong_seen = threading.Condition(pong_lock)
pongs = set()
heard = []  # every line from the server
threading.Thread(target=reader, daemon=True).start()
send("NICK " + nick)
send("USER " + nick.lower() + " 0 * :" + nick)
welcomed.wait(20)
if chan:
    send("JOIN " + chan)
    joined.wait(20)
print("ready", flush=True)
sys.stdin.reconfigure(encoding="utf-8")
for raw in sys.stdin:
    line = raw.rstrip("\r\n")
    if line.startswith("sleep "):
        time.sleep(float(line[6:]))
        continue
    if line.startswith("await "):
        token, text = line[6:].split(" ", 1)
        want = text.encode("cp1251")
        with pong_lock:
            if pong_seen.wait_for(lambda: any(want in l for l in heard), timeout=20):
                print("synced " + token, flush=True)
        continue
    if line.startswith("sync "):
        token = line[5:]
        send("PING :" + token)
        with pong_lock:
            pong_seen.wait_for(lambda: token in pongs, timeout=20)
        print("synced " + token, flush=True)
        continue
    try:
        send(line)
    except OSError:
        break
time.sleep(0.3)
sock.close()
