#!/usr/bin/python3
"""A real FTP server for the transfer tests, on a free 127.0.0.1 port.

Prints "PORT <n>" on its first output line once it accepts connections and
runs until it is terminated.

  --root DIR        folder served to the one user (full rights)
  --user NAME --password TEXT
  --truncate N      every stored file is cut to N bytes after the transfer
                    (a server-side quota that still answers 226)
  --drop N          the data connection is dropped after N bytes of a STOR
  --perm LETTERS    the user's pyftpdlib rights (default: all)
  --log FILE        one line "CONNECT" per control connection
  --silent PHASE    the server accepts the connection and then says nothing:
                    greeting  no greeting, no answer to anything
                    CMD       (a command such as CWD, PASV, TYPE, STOR) no
                              answer to that command or to any after it
                    data      a STOR's data connection is no longer read after
                              its first bytes, and the transfer never ends
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", required=True)
    ap.add_argument("--password", required=True)
    ap.add_argument("--truncate", type=int, default=-1)
    ap.add_argument("--drop", type=int, default=-1)
    ap.add_argument("--log")
    ap.add_argument("--perm", default="elradfmwMT")
    ap.add_argument("--silent", default="")
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)

    class DroppingDTP(DTPHandler):
        def handle_read(self):
            super().handle_read()
            self._maybe_drop()

        # The base class reads through this alias, not through handle_read.
        handle_read_event = handle_read

        def _maybe_drop(self):
            if args.drop >= 0 and self.tot_bytes_received >= args.drop:
                # Gone without a word, as a server or link that dies mid-file.
                self.cmd_channel.close()
            if args.silent == "data" and self.tot_bytes_received > 0:
                # Still connected, never read again: the client's data piles
                # up in the socket buffers and the transfer never ends.
                self.del_channel()

    class Handler(FTPHandler):
        silenced = False

        def handle(self):
            if args.silent == "greeting":
                self.silenced = True
                self.on_connect()
                return
            super().handle()

        def pre_process_command(self, line, cmd, arg):
            if args.silent.upper() == cmd:
                self.silenced = True
            if self.silenced:
                return
            super().pre_process_command(line, cmd, arg)

        def on_connect(self):
            if args.log:
                with open(args.log, "a") as f:
                    f.write("CONNECT\n")

        def on_file_received(self, file):
            if args.truncate >= 0:
                with open(file, "r+b") as f:
                    f.truncate(args.truncate)

    Handler.authorizer = authorizer
    Handler.dtp_handler = DroppingDTP
    Handler.permit_foreign_addresses = False
    Handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.WARNING)
    main()
