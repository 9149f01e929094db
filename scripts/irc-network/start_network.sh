#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private IRC network on loopback for the integration tests, every file in
# RUN_DIR, from Debian's packages:
#   IRCD=inspircd SERVICES=anope   InspIRCd with Anope's NickServ (the default)
#   IRCD=inspircd SERVICES=atheme  InspIRCd with Atheme's NickServ and SaslServ (SASL)
#   IRCD=ngircd   SERVICES=anope   ngIRCd with Anope (no "NS" alias, "+R", no "+i")
#   STOCK_NICKSERV=1               NickServ as the services ship it: no short "I" command
#   RECVQ=...                      the server's receive queue per client (default 64K)
#   TLS_PORT=...                   InspIRCd also listens with TLS (GnuTLS) on that port
#   ONLY_SERVICES=1                starts the services alone again (after they were stopped)
# An IRC operator "itest" (password "itest-oper") may KILL and DIE on InspIRCd.
#   RUN_DIR=... IRC_PORT=... LINK_PORT=... start_network.sh
# Writes RUN_DIR/network.env (ports and pids); stop_network.sh RUN_DIR stops exactly the
# processes started here. NickServ lets a nickname register at once (no regdelay).
set -euo pipefail
: "${RUN_DIR:?}" "${IRC_PORT:?}" "${LINK_PORT:?}"
PINGFREQ="${PINGFREQ:-120}"
IRCD="${IRCD:-inspircd}"
SERVICES="${SERVICES:-anope}"
# The game's own network gives NickServ a short "I" for IDENTIFY; stock services lack it.
STOCK_NICKSERV="${STOCK_NICKSERV:-}"
I_ALIAS='"I" = "IDENTIFY";'
ANOPE_I='command { service = "NickServ"; name = "I"; command = "nickserv/identify"; }'
[ -n "$STOCK_NICKSERV" ] && I_ALIAS="" && ANOPE_I=""
case "$IRCD/$SERVICES" in inspircd/anope|inspircd/atheme|ngircd/anope) ;;
  *) echo "unsupported network: $IRCD with $SERVICES"; exit 2;; esac
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SERVER_NAME="irc.veskzone.test"
SERVICES_NAME="services.veskzone.test"
LINK_PASS="itest-link-pass"
mkdir -p "$RUN_DIR/logs" "$RUN_DIR/anope-conf" "$RUN_DIR/anope-data"
port_busy() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
trap 'rc=$?; [ $rc -ne 0 ] && "$HERE/stop_network.sh" "$RUN_DIR"; exit $rc' EXIT

# A TLS port: a self-signed certificate made here, served by InspIRCd's GnuTLS module.
TLS_CONF=""
if [ -n "${TLS_PORT:-}" ] && [ "$IRCD" = inspircd ]; then
  mkdir -p "$RUN_DIR/tls"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj "/CN=127.0.0.1" \
    -keyout "$RUN_DIR/tls/key.pem" -out "$RUN_DIR/tls/cert.pem" > /dev/null 2>&1
  TLS_CONF="<module name=\"ssl_gnutls\">
<sslprofile name=\"clients\" provider=\"gnutls\" certfile=\"$RUN_DIR/tls/cert.pem\" keyfile=\"$RUN_DIR/tls/key.pem\" requestclientcert=\"no\">
<bind address=\"127.0.0.1\" port=\"$TLS_PORT\" type=\"clients\" sslprofile=\"clients\">"
fi

write_inspircd_conf() {
# Atheme's SaslServ answers SASL; without services that do, the capability stays off.
SASL_CONF=""
[ "$SERVICES" = atheme ] && SASL_CONF="<module name=\"sasl\">
<sasl target=\"$SERVICES_NAME\" requiressl=\"no\">"
echo "Integration test network." > "$RUN_DIR/inspircd.motd"
# The command rate is generous: the game master answers a whole table in bursts.
cat > "$RUN_DIR/inspircd.conf" <<CONF
<path configdir="$RUN_DIR" datadir="$RUN_DIR" logdir="$RUN_DIR/logs" moduledir="/usr/lib/inspircd/modules">
<pid file="$RUN_DIR/inspircd.pid">
<server name="$SERVER_NAME" description="Test server" network="VeskNet" id="001">
<admin name="Test" nick="admin" email="admin@veskzone.test">
<bind address="127.0.0.1" port="$IRC_PORT" type="clients">
<bind address="127.0.0.1" port="$LINK_PORT" type="servers">
<power diepass="itest-die" restartpass="itest-restart">
<dns server="127.0.0.1" timeout="1">
<connect name="main" allow="*" maxchans="20" timeout="20" pingfreq="$PINGFREQ" hardsendq="1M"
         softsendq="10240" recvq="${RECVQ:-64K}" threshold="1000" commandrate="100000" fakelag="no" localmax="50"
         globalmax="50" resolvehostnames="no" useident="no" limit="5000" modes="+i">
<files motd="$RUN_DIR/inspircd.motd">
<options prefixquit="Quit: " suffixquit="" prefixpart="&quot;" suffixpart="&quot;" syntaxhints="no"
         casemapping="rfc1459" cyclehostsfromuser="no" announcets="yes" allowmismatch="no"
         defaultbind="auto" hostintopic="yes" pingwarning="15" serverpingfreq="1m" splitwhois="no"
         defaultmodes="not" xlinemessage="banned" allowzerolimit="no" modesinlist="no"
         exemptchanops="" invitebypassmodes="yes" nosnoticestack="no">
<performance netbuffersize="10240" somaxconn="128" softlimit="12800" clonesonconnect="yes"
             timeskipwarn="2s" quietbursts="yes">
<security allowcoreunload="no" announceinvites="dynamic" hideulines="no" flatlinks="no"
          hidebans="no" hidekills="" hideulinekills="yes" hidesplits="no" maxtargets="20"
          customversion="" restrictbannedusers="yes" genericoper="no" userstats="Pu">
<limits maxaway="200" maxchan="60" maxhost="64" maxident="10" maxkick="300" maxmodes="20"
        maxnick="30" maxquit="300" maxreal="130" maxtopic="330">
<log method="file" type="* -USERINPUT -USEROUTPUT" level="default" target="$RUN_DIR/logs/ircd.log">
<module name="spanningtree">
<module name="services_account">
<module name="conn_umodes">
<module name="alias">
<module name="svshold">
<module name="chghost">
<module name="servprotect">
<module name="hidechans">
<module name="hideoper">
<module name="deaf">
<module name="cap">
$SASL_CONF
$TLS_CONF
<link name="$SERVICES_NAME" ipaddr="127.0.0.1" port="$LINK_PORT" allowmask="127.0.0.0/8"
      timeout="60" sendpass="$LINK_PASS" recvpass="$LINK_PASS">
<uline server="$SERVICES_NAME" silent="yes">
<class name="Everything" commands="*" privs="*" usermodes="*" chanmodes="*" snomasks="*">
<type name="NetAdmin" classes="Everything">
<oper name="itest" password="itest-oper" host="*@127.0.0.1" type="NetAdmin">
<alias text="NS" replace="SQUERY \$requirement :\$2-" requires="NickServ" uline="yes">
<alias text="NICKSERV" replace="SQUERY \$requirement :\$2-" requires="NickServ" uline="yes">
CONF
}

# ngIRCd as Debian ships it: no user mode at connect, services on the client port.
write_ngircd_conf() {
echo "Integration test network (ngIRCd)." > "$RUN_DIR/ngircd.motd"
cat > "$RUN_DIR/ngircd.conf" <<CONF
[Global]
	Name = $SERVER_NAME
	Info = Test server
	Listen = 127.0.0.1
	Ports = $IRC_PORT
	MotdFile = $RUN_DIR/ngircd.motd
	PidFile = $RUN_DIR/ngircd.pid
	Network = VeskNet
[Limits]
	PingTimeout = $PINGFREQ
	MaxConnectionsIP = 50
[Options]
	DNS = no
	Ident = no
	PAM = no
[Server]
	Name = $SERVICES_NAME
	MyPassword = $LINK_PASS
	PeerPassword = $LINK_PASS
	ServiceMask = *Serv,Global
CONF
}

write_atheme_conf() {
mkdir -p "$RUN_DIR/atheme-data"
sed -e "s#@RUN_DIR@#$RUN_DIR#g" -e "s#@LINK_PORT@#$LINK_PORT#g" -e "s#@LINK_PASS@#$LINK_PASS#g" \
    -e "s#@SERVER_NAME@#$SERVER_NAME#g" -e "s#@SERVICES_NAME@#$SERVICES_NAME#g" \
    -e "s#@I_ALIAS@#$I_ALIAS#g" \
    "$HERE/atheme.conf.in" > "$RUN_DIR/atheme.conf"
}

write_anope_conf() {
local proto="$1" uplink_port="$2"

for f in botserv chanserv global hostserv memoserv nickserv operserv; do
  cp "/etc/anope/$f.conf" "$RUN_DIR/anope-conf/"
done
# A nickname may register as soon as it connects.
sed -i 's/^\(\s*\)regdelay = .*/\1regdelay = 0s/' "$RUN_DIR/anope-conf/nickserv.conf"
# Every user of a loopback network comes from 127.0.0.1: a practice table alone brings a
# dozen, more than the default session limit of three.
sed -i 's/^\(\s*\)defaultsessionlimit = .*/\1defaultsessionlimit = 100/' "$RUN_DIR/anope-conf/operserv.conf"
echo "Test services." > "$RUN_DIR/anope-conf/services.motd"
cat > "$RUN_DIR/anope-conf/services.conf" <<CONF
define { name = "services.host"; value = "$SERVICES_NAME" }
uplink { host = "127.0.0.1"; ipv6 = no; ssl = no; port = $uplink_port; password = "$LINK_PASS" }
serverinfo { name = "$SERVICES_NAME"; description = "Anope"; pid = "$RUN_DIR/anope.pid"; motd = "$RUN_DIR/anope-conf/services.motd" }
module { name = "$proto" }
networkinfo { networkname = "VeskNet"; nicklen = 30; userlen = 10; hostlen = 64; chanlen = 60; modelistsize = 100; vhost_chars = "abcdefghijklmnopqrstuvwxyz0123456789.-"; allow_undotted_vhosts = false; disallow_start_or_end = ".-" }
options { casemap = "rfc1459"; strictpasswords = yes; badpasslimit = 5; badpasstimeout = 1h; updatetimeout = 5m; expiretimeout = 30m; readtimeout = 5s; warningtimeout = 4h; timeoutcheck = 3s; retrywait = 2s; hideprivilegedcommands = yes; hideregisteredcommands = yes }
include { type = "file"; name = "botserv.conf" }
include { type = "file"; name = "chanserv.conf" }
include { type = "file"; name = "global.conf" }
include { type = "file"; name = "hostserv.conf" }
include { type = "file"; name = "memoserv.conf" }
include { type = "file"; name = "nickserv.conf" }
include { type = "file"; name = "operserv.conf" }
$ANOPE_I
log { target = "services.log"; logage = 1; admin = "*"; commands = "*"; servers = "*"; users = "*"; other = "*"; rawio = no; debug = no }
mail { usemail = no }
module { name = "db_flatfile"; database = "anope.db"; keepbackups = 0; fork = no }
module { name = "enc_sha256" }
CONF

}

start_anope() {
nohup setsid /usr/sbin/anope --nofork --confdir="$RUN_DIR/anope-conf" --config=services.conf \
  --dbdir="$RUN_DIR/anope-data" --logdir="$RUN_DIR/logs" --modulesdir=/usr/lib/anope \
  --localedir=/usr/share/anope/locale > "$RUN_DIR/logs/services.stdout" 2>&1 < /dev/null &
echo $! > "$RUN_DIR/services.pid"
}

start_atheme() {
nohup setsid /usr/bin/atheme-services -n -c "$RUN_DIR/atheme.conf" -D "$RUN_DIR/atheme-data" \
  -l "$RUN_DIR/logs/atheme.log" -p "$RUN_DIR/atheme.pid" > "$RUN_DIR/logs/services.stdout" 2>&1 < /dev/null &
echo $! > "$RUN_DIR/services.pid"
}

wait_port() {
for _ in $(seq 1 50); do port_busy "$1" && return 0; sleep 0.1; done
port_busy "$1"
}

# The services alone again (after the test stopped them), on the configuration written
# at the start.
if [ -n "${ONLY_SERVICES:-}" ]; then
  if [ "$SERVICES" = atheme ]; then start_atheme; else start_anope; fi
  exit 0
fi

if [ "$IRCD" = inspircd ]; then
  write_inspircd_conf
  nohup setsid /usr/sbin/inspircd --config "$RUN_DIR/inspircd.conf" --nofork --runasroot \
    > "$RUN_DIR/logs/inspircd.stdout" 2>&1 < /dev/null &
  echo $! > "$RUN_DIR/ircd.pid"
  wait_port "$IRC_PORT" && wait_port "$LINK_PORT" \
    || { echo "InspIRCd did not start"; tail -5 "$RUN_DIR/logs/inspircd.stdout"; exit 1; }
  if [ "$SERVICES" = atheme ]; then write_atheme_conf; start_atheme
  else write_anope_conf inspircd3 "$LINK_PORT"; start_anope; fi
else
  write_ngircd_conf
  nohup setsid /usr/sbin/ngircd -n -f "$RUN_DIR/ngircd.conf" \
    > "$RUN_DIR/logs/ngircd.stdout" 2>&1 < /dev/null &
  echo $! > "$RUN_DIR/ircd.pid"
  wait_port "$IRC_PORT" || { echo "ngIRCd did not start"; tail -5 "$RUN_DIR/logs/ngircd.stdout"; exit 1; }
  write_anope_conf ngircd "$IRC_PORT"; start_anope
fi

# Ready when NickServ answers a WHOIS.
python3 - "$IRC_PORT" <<'PY'
import socket, sys, time
port = int(sys.argv[1]); deadline = time.time() + 30
while time.time() < deadline:
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=3)
        s.sendall(b"NICK startchk\r\nUSER startchk 0 * :x\r\n"); buf = b""; t0 = time.time()
        while time.time() - t0 < 3:
            d = s.recv(4096)
            if not d: break
            buf += d
            if b" 001 " in buf and b"WHOIS" not in buf: s.sendall(b"WHOIS NickServ\r\n"); buf += b"WHOIS"
            if b" 311 " in buf: s.sendall(b"QUIT\r\n"); s.close(); sys.exit(0)
            if b" 401 " in buf: break
        s.close()
    except OSError:
        pass
    time.sleep(0.3)
sys.exit(1)
PY
# Should the test program die without its teardown, the network goes with it.
if [ -n "${OWNER_PID:-}" ]; then
  nohup setsid bash -c "while kill -0 $OWNER_PID 2>/dev/null; do sleep 1; done; '$HERE/stop_network.sh' '$RUN_DIR'" \
    > /dev/null 2>&1 < /dev/null &
fi
cat > "$RUN_DIR/network.env" <<ENV
IRC_PORT=$IRC_PORT
IRCD_PID=$(cat "$RUN_DIR/ircd.pid")
SERVICES_PID=$(cat "$RUN_DIR/services.pid")
ENV
