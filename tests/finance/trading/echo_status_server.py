#!/usr/bin/env python3
"""A server on 127.0.0.1 that fails every request with a status line that echoes it.

Prints "PORT <n>" first. Each GET is answered "HTTP/1.1 500 <what was asked>": the request's
path with its query as sent (percent-encoded), or decoded when the server was started with
the argument "decoded". A client that puts its status line into an error text shows the
whole request, the login's password and the session id included.
"""
import http.server
import os
import sys
import urllib.parse

DECODED = len(sys.argv) > 1 and sys.argv[1] == "decoded"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        asked = urllib.parse.unquote(self.path) if DECODED else self.path
        # The status line must stay one line: only the request's own text goes into it.
        asked = asked.replace("\r", " ").replace("\n", " ")
        body = b"failed"
        self.send_response(500, asked)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


server = Server(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
sys.stdout.close()
os.close(1)
server.serve_forever()
