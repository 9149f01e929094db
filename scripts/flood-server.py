#!/usr/bin/env python3
"""A minimal IRC server on loopback for side-by-side measurements of IRC clients: it
welcomes every client, lets it join any channel, answers its pings, and once WATCHERS
clients have joined, sends each of them the same stream of channel lines at RATE lines a
second for SECONDS, then writes "done" to stdout and keeps the links open.

    flood-server.py PORT WATCHERS RATE SECONDS

The stream is the game master's and the players' traffic of a game table: the bot's
sentences, chat and mode changes, in a loop, each line numbered.
"""
import socket
import sys
import threading
import time

HOST = "irc.flood.test"
CHAN = "#veskzone"
# A table's traffic: what a watcher of the channel reads during games.
STREAM = [
    ":VeskBot!v@h PRIVMSG #veskzone :Начинается регистрация в игру! Игра начнется через 90 секунд",
    ":VeskBot!v@h MODE #veskzone +v Anna",
    ":Anna!a@h PRIVMSG #veskzone :всем привет",
    ":VeskBot!v@h PRIVMSG #veskzone :Регистрация закончена! Идет раздача ролей. Всего игроков: 7.",
    ":VeskBot!v@h PRIVMSG #veskzone :Роли распределены",
    ":VeskBot!v@h PRIVMSG #veskzone :Наступила ночь. Роли делают ходы",
    ":VeskBot!v@h PRIVMSG #veskzone :Мафия сделала свой ход",
    ":VeskBot!v@h PRIVMSG #veskzone :Ночь закончилась",
    ":VeskBot!v@h PRIVMSG #veskzone :Наступил день. Жители выбирают кандидатуру",
    ":Boris!b@h PRIVMSG #veskzone :это не я, честно",
    ":VeskBot!v@h PRIVMSG #veskzone :Выбрана кандидатура гражданина Egor. ",
    ":Cid!c@h PRIVMSG #veskzone :голосую по совести",
    ":VeskBot!v@h PRIVMSG #veskzone :Anna голосует за казнь. За: 1, против: 0.",
    ":VeskBot!v@h MODE #veskzone -v Anna",
]


class Watcher:
    def __init__(self, conn):
        self.conn = conn
        self.nick = "*"
        self.joined = False
        self.lock = threading.Lock()

    def send(self, text):
        with self.lock:
            try:
                self.conn.sendall(text.encode("utf-8"))
            except OSError:
                pass


watchers = []
joined = threading.Condition()


def serve(w):
    buf = b""
    while True:
        try:
            data = w.conn.recv(65536)
        except OSError:
            return
        if not data:
            return
        buf += data
        while b"\n" in buf:
            raw, buf = buf.split(b"\n", 1)
            line = raw.decode("utf-8", "replace").strip("\r")
            words = line.split(" ")
            cmd = words[0].upper() if words else ""
            if cmd == "NICK" and len(words) > 1:
                w.nick = words[1].lstrip(":")
            elif cmd == "USER":
                n = w.nick
                w.send(f":{HOST} 001 {n} :Welcome\r\n:{HOST} 376 {n} :End of /MOTD command.\r\n"
                       f":{n} MODE {n} :+i\r\n")
            elif cmd == "PING":
                w.send(f":{HOST} PONG {HOST} :{words[-1].lstrip(':')}\r\n")
            elif cmd == "JOIN" and not w.joined:
                n = w.nick
                w.send(f":{n}!u@h JOIN :{CHAN}\r\n:{HOST} 353 {n} = {CHAN} :@VeskBot Anna Boris Cid {n}\r\n"
                       f":{HOST} 366 {n} {CHAN} :End of /NAMES list.\r\n")
                with joined:
                    w.joined = True
                    joined.notify_all()
            elif cmd == "NS" or (cmd == "PRIVMSG" and len(words) > 1 and words[1].lower() == "nickserv"):
                # Any password is right: the nickname is identified at once.
                n = w.nick
                w.send(f":NickServ!s@{HOST} NOTICE {n} :Password accepted - you are now recognized.\r\n"
                       f":{n} MODE {n} :+r\r\n")
            elif cmd == "MODE" and len(words) == 2 and words[1].startswith("#"):
                w.send(f":{HOST} 324 {w.nick} {words[1]} +nt\r\n")


def main():
    port, count, rate, seconds = (int(a) for a in sys.argv[1:5])
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen()

    def accept():
        while True:
            conn, _ = listener.accept()
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            w = Watcher(conn)
            watchers.append(w)
            threading.Thread(target=serve, args=(w,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    with joined:
        joined.wait_for(lambda: sum(w.joined for w in watchers) >= count)
    time.sleep(2)  # the clients settle after their join
    print("flooding", flush=True)
    start = time.monotonic()
    total = rate * seconds
    for i in range(total):
        delay = start + i / rate - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        line = STREAM[i % len(STREAM)]
        if "PRIVMSG" in line and not line.startswith(":VeskBot"):
            line += f" #{i}"  # the players' chat differs line by line; the bot's sentences do not
        for w in watchers:
            if w.joined:
                w.send(line + "\r\n")
    print("done", flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
