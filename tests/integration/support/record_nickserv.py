#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records what a real network's NickServ (and the server, for a service that is away)
answers to the login's requests, for the template tests.

usage: record_nickserv.py PORT LABEL SCENARIO... > lines.txt
SCENARIO: login (identify, register, wrong password, unknown command), ghost (taking
back a nickname that another connection holds), down (the services are away).
Every line received that concerns NickServ is written as "LABEL/CASE<TAB>raw bytes",
the bytes exactly as the server sent them (formatting codes kept) less the line end.
"""
import os, select, socket, sys, time

PASS = "Kl0pik-77x"
port, label, scenarios = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
out = sys.stdout.buffer
tag = os.getpid() % 1000


class Conn:
    def __init__(self, nick):
        self.s = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.buf, self.nick = b"", nick
        self.send("NICK " + nick)
        self.send("USER rec 0 * :recorder")

    def send(self, line):
        self.s.sendall(line.encode() + b"\r\n")

    def lines(self, seconds):
        """Everything received within `seconds`, PINGs answered."""
        got, end = [], time.time() + seconds
        while time.time() < end:
            r, _, _ = select.select([self.s], [], [], max(0.0, end - time.time()))
            if not r:
                break
            data = self.s.recv(65536)
            if not data:
                break
            self.buf += data
            while b"\n" in self.buf:
                line, self.buf = self.buf.split(b"\n", 1)
                line = line.rstrip(b"\r")
                if line.startswith(b"PING "):
                    self.send("PONG " + line[5:].decode("latin-1"))
                got.append(line)
        return got

    def welcome(self):
        """Waits for the end of the MOTD; a 433 before it is recorded by the caller."""
        got = []
        for _ in range(50):
            got += self.lines(0.2)
            if any(b" 376 " in l or b" 422 " in l for l in got):
                break
        return got

    def ask(self, case, line, wait=1.5):
        self.send(line)
        record(case, self.lines(wait))


def record(case, lines):
    for l in lines:
        words = l.split(b" ")
        ns = l.startswith(b":NickServ!")
        reply = len(words) > 1 and words[1] in (b"401", b"408", b"421", b"433", b"440")
        if ns or reply or words[0] in (b"ERROR",) or b" KILL " in l:
            out.write(("%s/%s\t" % (label, case)).encode() + l + b"\n")
    out.flush()


def login():
    nick = "Rec%da" % tag
    c = Conn(nick)
    c.welcome()
    c.ask("short-identify", "PRIVMSG NickServ :I " + PASS)
    c.ask("identify-unregistered", "PRIVMSG NickServ :IDENTIFY " + PASS)
    c.ask("register-weak", "PRIVMSG NickServ :REGISTER %s mafia.player@example.com" % nick)
    c.ask("register", "PRIVMSG NickServ :REGISTER %s mafia.player@example.com" % PASS, 3)
    c.send("QUIT")
    c.lines(1)
    c = Conn(nick)
    record("protected", c.welcome() + c.lines(1.5))
    c.ask("identify-wrong", "PRIVMSG NickServ :IDENTIFY Wrong-pass-9")
    c.ask("identify", "PRIVMSG NickServ :IDENTIFY " + PASS)
    c.send("QUIT")
    c.lines(1)


def ghost():
    # A registered nickname held by an identified connection: its ghost.
    nick = "Rec%db" % tag
    holder = Conn(nick)
    holder.welcome()
    holder.ask("-", "PRIVMSG NickServ :REGISTER %s mafia.player@example.com" % PASS, 3)
    for cmd in ("RECOVER", "REGAIN", "GHOST"):
        c = Conn(nick)
        record("in-use", c.welcome())
        c.send("NICK %s_" % nick)
        c.welcome()
        c.ask(cmd.lower() + "-wrong", "PRIVMSG NickServ :%s %s Wrong-pass-9" % (cmd, nick))
        c.ask(cmd.lower(), "PRIVMSG NickServ :%s %s %s" % (cmd, nick, PASS), 3)
        c.ask(cmd.lower() + "-nick", "NICK " + nick, 2)
        record(cmd.lower() + "-holder", holder.lines(0.5))
        c.send("QUIT")
        c.lines(1)
        holder = Conn(nick)  # the next command meets a ghost again
        holder.welcome()
        holder.ask("-", "PRIVMSG NickServ :IDENTIFY " + PASS, 2)
    # A nickname nobody registered.
    other = Conn("Rec%dc" % tag)
    other.welcome()
    c = Conn("Rec%dd" % tag)
    c.welcome()
    for cmd in ("RECOVER", "REGAIN", "GHOST"):
        c.ask(cmd.lower() + "-unregistered", "PRIVMSG NickServ :%s Rec%dc %s" % (cmd, tag, PASS))


def down():
    c = Conn("Rec%de" % tag)
    c.welcome()
    c.ask("down-short", "NS I " + PASS)
    c.ask("down-privmsg", "PRIVMSG NickServ :IDENTIFY " + PASS)
    c.send("QUIT")
    c.lines(1)


for s in scenarios:
    {"login": login, "ghost": ghost, "down": down}[s]()
