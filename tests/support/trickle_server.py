#!/usr/bin/env python3
"""An HTTP server for tests on 127.0.0.1 and a free port (printed as "PORT <n>"): every GET
is answered 200 with a stated length of a megabyte, of which 64 bytes arrive every 20 ms,
so that a download is still running when the test cancels it."""
import http.server
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/csv")
        self.send_header("Content-Length", str(1 << 20))
        self.end_headers()
        try:
            for _ in range(3000):
                self.wfile.write(b"x" * 64)
                self.wfile.flush()
                time.sleep(0.02)
        except (BrokenPipeError, ConnectionResetError):
            pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print("PORT %d" % server.server_address[1], flush=True)
sys.stdout.flush()
server.serve_forever()
