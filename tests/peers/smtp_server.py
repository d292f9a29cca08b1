#!/usr/bin/python3
"""A real SMTP server for the transfer tests (aiosmtpd), on a free 127.0.0.1 port.

Prints "PORT <n>" once it accepts connections and runs until terminated.

  --mode plain|starttls|tls|noauth
        plain: AUTH over a plain connection; starttls: STARTTLS required
        before AUTH; tls: TLS from the first byte; noauth: offers no AUTH
  --cert FILE --key FILE   server certificate (starttls, tls)
  --user NAME --password TEXT
  --maildir DIR     each accepted mail is stored as mail-<n>.eml with
                    mail-<n>.json (sender, recipients, MAIL options); every
                    MAIL and RCPT command is appended to DIR/commands.log
  --refuse ADDR     RCPT TO this address is refused (may repeat)
  --silent PHASE    the server accepts the connection and then says nothing:
                    greeting  no greeting, no answer to anything
                    MAIL, RCPT  no answer to that command (or to any after it)
                    data      the message is taken, the final answer never comes
"""
import argparse
import asyncio
import json
import os
import signal
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def wait_for_termination():
    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: done.set())
    signal.signal(signal.SIGINT, lambda *a: done.set())
    done.wait()


def silent_listener():
    """Accepts connections and never says a word."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    held = []

    def accept():
        while True:
            conn, _ = listener.accept()
            held.append(conn)

    threading.Thread(target=accept, daemon=True).start()
    sys.stdout.write("PORT %d\n" % listener.getsockname()[1])
    sys.stdout.flush()
    wait_for_termination()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mode", default="plain")
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--user", default="station")
    ap.add_argument("--password", default="s3cret")
    ap.add_argument("--maildir", required=True)
    ap.add_argument("--refuse", action="append", default=[])
    ap.add_argument("--silent", default="")
    args = ap.parse_args()
    if args.silent == "greeting":
        silent_listener()
        return
    log_path = os.path.join(args.maildir, "commands.log")
    lock = threading.Lock()

    def log(line):
        with lock, open(log_path, "a") as f:
            f.write(line + "\n")

    class Handler:
        def __init__(self):
            self.count = 0

        async def handle_MAIL(self, server, session, envelope, address, mail_options):
            log("MAIL %s %s" % (address, " ".join(mail_options)))
            await silence_at("MAIL")
            envelope.mail_from = address
            envelope.mail_options.extend(mail_options)
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            await silence_at("RCPT")
            if address in args.refuse:
                log("RCPT-REFUSED %s" % address)
                return "550 5.1.1 No such user"
            log("RCPT %s" % address)
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            await silence_at("data")
            self.count += 1
            base = os.path.join(args.maildir, "mail-%d" % self.count)
            with open(base + ".eml", "wb") as f:
                f.write(envelope.original_content)
            with open(base + ".json", "w") as f:
                json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                           "options": envelope.mail_options}, f)
            return "250 Message accepted"

    async def silence_at(phase):
        if args.silent == phase:
            log("SILENT %s" % phase)
            await asyncio.sleep(3600)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        log("AUTH %s %s" % (mechanism, "ok" if ok else "refused"))
        return AuthResult(success=ok, handled=False)

    context = None
    if args.mode in ("starttls", "tls"):
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    kwargs = dict(hostname="127.0.0.1", decode_data=False, ident="aerosend test peer")
    if args.mode == "noauth":
        # AUTH is offered only over TLS, and there is none: no AUTH at all.
        kwargs.update(auth_require_tls=True)
    else:
        kwargs.update(authenticator=authenticator, auth_required=True,
                      auth_require_tls=(args.mode == "starttls"))
    if args.mode == "starttls":
        kwargs.update(tls_context=context, require_starttls=True)
    if args.mode == "tls":
        kwargs.update(ssl_context=context)

    controller = None
    for _ in range(20):
        port = free_port()
        try:
            controller = Controller(Handler(), port=port, **kwargs)
            controller.start()
            break
        except Exception:  # the port was taken meanwhile
            controller = None
    if controller is None:
        sys.exit("cannot start")
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()
    wait_for_termination()
    controller.stop()


if __name__ == "__main__":
    main()
