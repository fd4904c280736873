"""A small HTTP server for the byte source tests, on 127.0.0.1.

Serves the files of a folder and honours Range requests (one range,
"bytes=first-last"), which Python's own http.server does not. The first path
segment chooses how it answers:
  /files/NAME      206 with Content-Range for a range request, else 200
  /whole/NAME      200 with the whole file, whatever the Range header says
  /short/NAME      206 and the right headers, but half the body
  /long/NAME       206 with 64 bytes more body than the range asks for
  /stall/NAME      headers of a 206, then no body at all (the connection stays open)
  /forbidden/NAME  403
  anything else    404
Usage: range_server.py FOLDER LOG. Prints the port on the first line of its
output, then serves until killed. Each request appends a line to LOG:
path, Range header, User-Agent, Authorization, separated by tabs.
"""
import http.server
import os
import re
import sys
import time

FOLDER, LOG = sys.argv[1], sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        headers = self.headers
        with open(LOG, "a") as log:
            log.write("\t".join([self.path, headers.get("Range", ""), headers.get("User-Agent", ""),
                                 headers.get("Authorization", "")]) + "\n")
        parts = self.path.split("/", 2)
        mode, name = (parts[1], parts[2]) if len(parts) == 3 else ("", "")
        path = os.path.join(FOLDER, os.path.basename(name.split("?")[0]))
        if mode == "forbidden":
            return self.answer(403, b"forbidden")
        if mode not in ("files", "whole", "short", "long", "stall") or not os.path.isfile(path):
            return self.answer(404, b"not found")
        with open(path, "rb") as f:
            data = f.read()
        match = re.fullmatch(r"bytes=(\d+)-(\d+)", headers.get("Range", ""))
        if mode == "whole" or not match:
            return self.answer(200, data)
        first, last = int(match.group(1)), min(int(match.group(2)), len(data) - 1)
        body = data[first:last + 1]
        extra = {"Content-Range": "bytes %d-%d/%d" % (first, last, len(data))}
        if mode == "short":
            body = body[:len(body) // 2]
        if mode == "long":
            body += b"\0" * 64
        if mode == "stall":
            self.send_response(206)
            self.send_header("Content-Range", extra["Content-Range"])
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.flush()
            time.sleep(3600)
            return
        self.answer(206, body, extra)

    def answer(self, status, body, extra=None):
        self.send_response(status)
        for key, value in (extra or {}).items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that stops reading a body it does not want is expected


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
