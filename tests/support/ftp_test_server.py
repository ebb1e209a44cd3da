#!/usr/bin/env python3
"""An FTP server for tests (Debian's python3-pyftpdlib), on 127.0.0.1 and a free port (or --port)
(printed as "PORT <n>"), serving a folder read-only.

usage: ftp_test_server.py ROOT [--user NAME --password WORD] [--drop-after N] [--rate N]
                          [--extra-name NAME]... [--port N]

  ROOT               the folder served
  --user, --password the only login taken; without them anonymous logins with any password
  --drop-after N     every download sends N bytes of its file, then drops the connection
  --rate N           every download is sent at most N bytes a second
  --extra-name NAME  a name the listing (NLST) shows beside the folder's files
  --port N           the port to listen on (a port a test named to a client before)
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

args = argparse.ArgumentParser()
args.add_argument("root")
args.add_argument("--user")
args.add_argument("--password")
args.add_argument("--drop-after", type=int)
args.add_argument("--rate", type=int)
args.add_argument("--extra-name", action="append", default=[])
args.add_argument("--port", type=int, default=0)
options = args.parse_args()


class DroppingDTPHandler(DTPHandler):
    """Sends at most options.drop_after bytes of a file, then closes the connection."""

    def send(self, data):
        left = options.drop_after - self.tot_bytes_sent
        if left <= 0:
            self.close()
            return 0
        sent = DTPHandler.send(self, data[:left])
        if self.tot_bytes_sent >= options.drop_after:
            self.close()
        return sent


class ListingFS(AbstractedFS):
    def listdir(self, path):
        return AbstractedFS.listdir(self, path) + options.extra_name


authorizer = DummyAuthorizer()
if options.user:
    authorizer.add_user(options.user, options.password or "", options.root, perm="elr")
else:
    authorizer.add_anonymous(options.root)


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
Handler.abstracted_fs = ListingFS
Handler.use_sendfile = False  # every byte goes through send(), so a drop can cut it
if options.drop_after is not None:
    Handler.dtp_handler = DroppingDTPHandler
if options.rate is not None:
    ThrottledDTPHandler.write_limit = options.rate
    Handler.dtp_handler = ThrottledDTPHandler
Handler.banner = "test server"
Handler.auth_failed_timeout = 0  # a refused login answers at once

import logging

logging.disable(logging.CRITICAL)
server = FTPServer(("127.0.0.1", options.port), Handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
sys.stdout.close()
server.serve_forever(handle_exit=True)
