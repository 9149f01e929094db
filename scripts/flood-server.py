#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A minimal IRC server on loopback for side-by-side measurements of IRC clients: it
welcomes every client, lets it join any channel, answers its pings, and once WATCHERS
clients have joined, sends each of them the same stream of channel lines at RATE lines a
second for SECONDS, then writes "done" to stdout and keeps the links open.

    flood-server.py PORT WATCHERS RATE SECONDS [TEMPLATES]
                          with FLOOD_SENT=FILE it writes there, once done, the monotonic
                          time in microseconds at which each marked chat line ("... #N")
                          went out: "N time" a line (for the screen lag)
    flood-server.py --check [TEMPLATES]     prints the bot's sentences of one game and
                                            checks each against the template table

The stream is what a watcher of a game table reads, game after game: the game master
VeskBot's sentences as the table's bot words them (registration, dealing, nights, the
morning's news, nominations, votes, departures, the end and the roles), its mode changes
and the players' chat, in Windows-1251 as a real table sends them. Before it sends anything
it checks that every sentence of the bot matches a template of the client's table
(TEMPLATES: data/botmsgs.utf8.txt by default), so that a client that matched none of
them (the client's log2.txt) measured a decoder that did nothing.
"""
import os
import re
import socket
import sys
import threading
import time

HOST = "irc.flood.test"
CHAN = "#veskzone"
BOT = ":VeskBot!bot@table.host"
# The table: ten players, their roles, and what each role's night move is called.
SEATS = [("Anna", "Катани"), ("Boris", "Мафиози"), ("Cid", "Доктор"), ("Dasha", "Мирный"),
         ("Egor", "Мафиози"), ("Fedor", "Мирный"), ("Gleb", "Маньяк"), ("Hanna", "Мирный"),
         ("Igor", "Бомж"), ("Jana", "Мирный")]
MOVED = {"Катани": "Катани сделал свой ход", "Мафиози": "Мафия сделала свой ход",
         "Доктор": "Доктор сделал свой ход", "Маньяк": "Маньяк сделал свой ход",
         "Бомж": "Бомж сделал свой ход"}
COUNT_KEY = {"Катани": "катани", "Мафиози": "мафиози", "Доктор": "доктор", "Мирный": "жители",
             "Маньяк": "маньяк", "Бомж": "бомж"}
CHAT = ["всем привет", "кто за Egor?", "это не я, честно", "голосую по совести",
        "мне кажется, мафия молчит", "доктор, лечи себя", "ну и ночка", ")))"]


def game():
    """One game as a watcher of the channel reads it: (line, is the bot's sentence)."""
    out = []
    roles = dict(SEATS)
    alive = [n for n, _ in SEATS]
    talk = [0]

    def say(text):
        out.append((f"{BOT} PRIVMSG {CHAN} :{text}", True))

    def mode(change):
        out.append((f"{BOT} MODE {CHAN} {change}", False))

    def chat(who, text=None):
        if text is None:
            text = CHAT[talk[0] % len(CHAT)]
            talk[0] += 1
        out.append((f":{who}!{who.lower()}@player.host PRIVMSG {CHAN} :{text}", False))

    def depart(nick):
        alive.remove(nick)
        mode(f"-v {nick}")

    def vote(accused, voters, final):
        pro = contra = 0
        for i, v in enumerate(voters):
            yes = i % 3 != 2
            pro, contra = pro + yes, contra + (not yes)
            chat(v, "!да" if yes else "!нет")
            verb = "голосует за казнь" if yes else "голосует против казни"
            say(f"{v} {verb}. За: {pro}, против: {contra}.")
        return pro > contra

    say("Начинается регистрация в игру! Игра начнется через 90 секунд. Пишите !reg")
    for nick, _ in SEATS:
        chat(nick, "!reg")
        mode(f"+v {nick}")
        if nick == "Egor":
            say("Продолжается регистрация в игру! Игра начнется через 30 секунд.")
    say(f"Регистрация закончена! Идет раздача ролей. Всего игроков: {len(SEATS)}.")
    mode("+m")
    say("Роли распределены. Игра начинается.")
    # Who dies at night and who is sent out by day, night after night.
    nights = [("Cid", "Его нашли утром с пулей мафии.", "Egor"),
              ("Anna", "Поработал маньяк.", "Boris"),
              (None, None, "Gleb")]
    for number, (victim, how, accused) in enumerate(nights, 1):
        say("Наступила ночь. Роли делают ходы.")
        for role in ("Катани", "Бомж", "Доктор", "Мафиози", "Маньяк"):
            if any(roles[n] == role for n in alive):
                say(MOVED[role])
        say("Ночь закончилась.")
        if victim:
            say(f"Ночью погиб {roles[victim]} {victim}. {how}")
            depart(victim)
        else:
            say("Мафия промахнулась.")
            say("Доктор вылечил Hanna.")
        say("Наступил день. Жители выбирают кандидатуру: !Имя или !!ночь.")
        say("Живые игроки: [" + "".join(f".{n} " for n in alive) + "]")
        counts = {}
        for n in alive:
            counts[COUNT_KEY[roles[n]]] = counts.get(COUNT_KEY[roles[n]], 0) + 1
        say("В игре остались: " + "".join(f"{k} {v} " for k, v in counts.items())
            + f"всего {len(alive)}")
        for i, n in enumerate(alive):
            chat(n)
            if i % 2 == 0:
                chat(n, f"!{accused}")
        say(f"Итоги выдвижения: день {len(alive) - 2}, ночь 2. < {accused} {len(alive) - 2} "
            f"(всего {len(alive)})")
        say(f"Выбрана кандидатура гражданина {accused}. Казнить? (!да / !нет)")
        voters = [n for n in alive if n != accused]
        vote(accused, voters, False)
        say(f"Оправдательная речь гражданина {accused}. Ему дается 20 секунд, закончить: !все")
        chat(accused, "я мирный, поверьте")
        say(f"Окончательное голосование за кандидатуру гражданина {accused}. "
            "Казнить? (!да / !нет)")
        vote(accused, voters, True)
        say(f"Выбор сделан. Жертва: {accused}.")
        say(f"Казнен {roles[accused]} {accused}.")
        depart(accused)
        if number == 2:
            say("Жители долго спорят и расходятся.")
    say("Игра окончена! Победили мирные жители.")
    say(f"Итог игры: ночей {len(nights)}, дней {len(nights)}")
    say("Роли игроков: " + " ".join(f"{n}({r})" for n, r in SEATS))
    mode("-m")
    for n in list(alive):
        mode(f"-v {n}")
    chat("Dasha", "ещё одну?")
    return out


def templates(path):
    """The table's templates as patterns: the text before "&&", each capture any text."""
    pats = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if "&&" not in line:
                continue
            text = line.split("&&", 1)[0]
            parts = re.split(r"&(?:\d|\$)", text)
            pats.append(re.compile(".+?".join(re.escape(p) for p in parts), re.S))
    return pats


def check(stream, path):
    pats = templates(path)
    bad = [line for line, bot in stream
           if bot and not any(p.match(line.split(" :", 1)[1]) for p in pats)]
    for line in bad:
        print("no template matches: " + line, file=sys.stderr)
    return not bad


class Watcher:
    def __init__(self, conn):
        self.conn = conn
        self.nick = "*"
        self.joined = False
        self.lock = threading.Lock()

    def send(self, data):
        with self.lock:
            try:
                self.conn.sendall(data)
            except OSError:
                pass

    def say(self, text):
        self.send(text.encode("cp1251"))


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
            line = raw.decode("cp1251", "replace").strip("\r")
            words = line.split(" ")
            cmd = words[0].upper() if words else ""
            if cmd == "NICK" and len(words) > 1:
                w.nick = words[1].lstrip(":")
            elif cmd == "USER":
                n = w.nick
                w.say(f":{HOST} 001 {n} :Welcome\r\n:{HOST} 376 {n} :End of /MOTD command.\r\n"
                      f":{n} MODE {n} :+i\r\n")
            elif cmd == "PING":
                w.say(f":{HOST} PONG {HOST} :{words[-1].lstrip(':')}\r\n")
            elif cmd == "JOIN" and not w.joined:
                n = w.nick
                names = " ".join(nick for nick, _ in SEATS)
                w.say(f":{n}!u@h JOIN :{CHAN}\r\n:{HOST} 353 {n} = {CHAN} :@VeskBot {names} {n}\r\n"
                      f":{HOST} 366 {n} {CHAN} :End of /NAMES list.\r\n")
                with joined:
                    w.joined = True
                    joined.notify_all()
            elif cmd == "NS" or (cmd == "PRIVMSG" and len(words) > 1 and words[1].lower() == "nickserv"):
                # Any password is right: the nickname is identified at once.
                n = w.nick
                w.say(f":NickServ!s@{HOST} NOTICE {n} :Password accepted - you are now recognized.\r\n"
                      f":{n} MODE {n} :+r\r\n")
            elif cmd == "MODE" and len(words) == 2 and words[1].startswith("#"):
                w.say(f":{HOST} 324 {w.nick} {words[1]} +nt\r\n")


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    default_table = os.path.join(top, "data", "botmsgs.utf8.txt")
    one = game()
    if sys.argv[1:2] == ["--check"]:
        for line, bot in one:
            if bot:
                print(line.split(" :", 1)[1])
        sys.exit(0 if check(one, sys.argv[2] if len(sys.argv) > 2 else default_table) else 1)
    port, count, rate, seconds = (int(a) for a in sys.argv[1:5])
    if not check(one, sys.argv[5] if len(sys.argv) > 5 else default_table):
        sys.exit(1)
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
    total = rate * seconds
    bot_lines = sum(bot for _, bot in one) * (total // len(one)) + \
        sum(bot for _, bot in one[:total % len(one)])
    print(f"flooding: {total} lines, {bot_lines} of them the bot's sentences, "
          f"{len(one)} lines a game", flush=True)
    sent = []
    start = time.monotonic()
    for i in range(total):
        delay = start + i / rate - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        line, bot = one[i % len(one)]
        if not bot and " PRIVMSG " in line and ":!" not in line:
            line += f" #{i}"  # the players' chat differs line by line; the bot's sentences do not
            sent.append((i, time.monotonic_ns() // 1000))
        data = (line + "\r\n").encode("cp1251")
        for w in watchers:
            if w.joined:
                w.send(data)
    if os.environ.get("FLOOD_SENT"):
        with open(os.environ["FLOOD_SENT"], "w") as f:
            f.writelines(f"{i} {t}\n" for i, t in sent)
    print("done", flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
