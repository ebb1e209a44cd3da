#!/usr/bin/env python3
"""An HTTP server for tests, on 127.0.0.1 and a free port (printed as "PORT <n>").

Routes (query values in brackets):
  /file?size=N[&drop=K][&ranges=0]  N bytes, byte i = (i * 7 + 3) % 251; honours
                                    "Range: bytes=a-" unless ranges=0; drop=K closes the
                                    connection after K bytes of the body
  /status?code=N                    that status, a short HTML body
  /hang                             reads the request and answers nothing for a minute
  /redirect?to=URL                  302 to URL
  /excess?stated=N&sent=M           states N bytes, sends M
  /chunked?size=N                   N bytes of the /file pattern, chunked, no length
  /slow?size=N                      N bytes in pieces of 1024 with 5 ms between them
  /requests                         the request lines received so far, one a line
  /drop/<path>                      the file <path> under the folder, stated twice as long,
                                    the connection closed after its bytes
  anything else                     the file of that path under the folder given as the
                                    first argument (404 without one)
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse

ROOT = sys.argv[1] if len(sys.argv) > 1 else None
SEEN = []
SEEN_LOCK = threading.Lock()


def pattern(start, end):
    return bytes((i * 7 + 3) % 251 for i in range(start, end))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, ctype="application/octet-stream", extra=None):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with SEEN_LOCK:
            SEEN.append(self.path)
        url = urllib.parse.urlsplit(self.path)
        q = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
        route = url.path
        if route == "/file":
            size = int(q["size"])
            start = 0
            rng = self.headers.get("Range")
            if rng and q.get("ranges", "1") == "1":
                start = int(rng.split("=")[1].split("-")[0])
                if start >= size:
                    self.send_body(416, b"", extra={"Content-Range": "bytes */%d" % size})
                    return
                self.send_response(206)
                self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
            else:
                self.send_response(200)
            self.send_header("Content-Length", str(size - start))
            self.end_headers()
            body = pattern(start, size)
            if "drop" in q:
                self.wfile.write(body[: int(q["drop"])])
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(2)
                return
            self.wfile.write(body)
        elif route == "/status":
            code = int(q["code"])
            self.send_body(code, b"<html><body>Error %d</body></html>" % code, "text/html")
        elif route == "/hang":
            time.sleep(60)
            self.close_connection = True
        elif route == "/redirect":
            self.send_response(302)
            self.send_header("Location", q["to"])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif route == "/excess":
            self.send_response(200)
            self.send_header("Content-Length", q["stated"])
            self.end_headers()
            self.wfile.write(pattern(0, int(q["sent"])))
            self.close_connection = True
        elif route == "/chunked":
            size = int(q["size"])
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for at in range(0, size, 4096):
                piece = pattern(at, min(size, at + 4096))
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        elif route == "/slow":
            size = int(q["size"])
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            try:
                for at in range(0, size, 1024):
                    self.wfile.write(pattern(at, min(size, at + 1024)))
                    self.wfile.flush()
                    time.sleep(0.005)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True
        elif route == "/requests":
            with SEEN_LOCK:
                body = "".join(p + "\n" for p in SEEN[:-1]).encode()
            self.send_body(200, body, "text/plain")
        else:
            drop = route.startswith("/drop/")
            if drop:
                route = route[len("/drop"):]
            path = os.path.normpath(urllib.parse.unquote(route)).lstrip("/")
            full = os.path.join(ROOT, path) if ROOT else None
            if full and os.path.isfile(full) and drop:
                with open(full, "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(2 * len(body)))
                self.end_headers()
                self.wfile.write(body)
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(2)
            elif full and os.path.isfile(full):
                with open(full, "rb") as f:
                    self.send_body(200, f.read(), "text/plain")
            else:
                self.send_body(404, b"<html><body>Not found</body></html>", "text/html")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hangs up early is what several tests do


server = Server(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
sys.stdout.close()
os.close(1)
server.serve_forever()
