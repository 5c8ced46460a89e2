#!/usr/bin/python3
"""Loopback HTTP server for the transfer tests, on Python's standard library.

Serves --root on an ephemeral port of 127.0.0.1 printed as "PORT <n>": a folder address
gives an Apache-style index page (pre-formatted lines with dd-Mon-yyyy dates, a "Parent
Directory" line and sort links), a file its bytes, a missing file a 404 page, names starting
with "stall" never an answer; PUT stores the body under the address, reading it 50 bytes every
0.25 s into a folder whose name starts with "drip". --cert and --key serve
HTTPS instead. --auth-log appends "<method> <path> <user>:<password>" for each request that
carries Basic credentials; --request-log appends "<method> <path>" for every request, the path
as the client sent it.

Hostile answers, made up on the fly (each stops by itself, or when the client goes away):
  trickle*          a 1000-byte file sent one byte every 0.5 s
  drip*             a 1 MB file sent 50 bytes every 0.25 s: above the 100 B/s floor, for hours
  endless*          an index page that never ends (stops after 4 GB); endlesswide* has lines
                    of about 1000 bytes
  big-<n>           a file of n MB with its length announced; big-<n>b of n bytes
  bigunsized-<n>    the same without a length (the connection's end ends it)
A folder holding a file ".page" gives that file's bytes as its page (of the Content-Type a
".type" file beside it holds, else text/html); one holding ".redirect"
sends the client to the address that file names. A folder asked for without its final "/" is
redirected to it, as Apache, nginx and lighttpd do. A file named "*.cgi" stands for a script
that writes a listing: the file's bytes answer its address, with or without a query, and every
address below it ("list.cgi/plain.txt"), as Apache hands the trailing path to a script.
"""
import argparse
import base64
import html
import os
import ssl
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    root = "."
    auth_log = None
    request_log = None

    def log_message(self, *args):
        pass

    def note_credentials(self):
        if self.request_log:
            with open(self.request_log, "a", encoding="utf-8") as log:
                log.write("%s %s\n" % (self.command, self.path))
        header = self.headers.get("Authorization", "")
        if not self.auth_log or not header.startswith("Basic "):
            return
        credentials = base64.b64decode(header[6:]).decode("utf-8", "replace")
        with open(self.auth_log, "a", encoding="utf-8") as log:
            log.write("%s %s %s\n" % (self.command, self.path, credentials))

    def local_path(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [p for p in path.split("/") if p not in ("", ".", "..")]
        return os.path.join(self.root, *parts), path

    def script(self, path):
        """The "*.cgi" file an address names or lies below, or None."""
        parts = [p for p in path.split("/") if p not in ("", ".", "..")]
        for count in range(1, len(parts) + 1):
            if parts[count - 1].endswith(".cgi"):
                candidate = os.path.join(self.root, *parts[:count])
                return candidate if os.path.isfile(candidate) else None
        return None

    def redirect(self, target):
        self.send_response(301)
        self.send_header("Location", target)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def send_body(self, status, body, kind="text/html"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def index(self, folder, path):
        stamp = lambda p: time.strftime("%d-%b-%Y %H:%M", time.localtime(os.path.getmtime(p)))
        lines = [
            "<html><head><title>Index of %s</title></head><body>" % html.escape(path),
            "<h1>Index of %s</h1>" % html.escape(path),
            '<pre><img src="/icons/blank.gif" alt="     "> <a href="?N=D">Name</a>'
            '                    <a href="?M=A">Last modified</a>       <a href="?S=A">Size</a>'
            '  <a href="?D=A">Description</a>',
            "<hr>",
            '<img src="/icons/back.gif" alt="[DIR]"> <a href="/">Parent Directory</a>'
            "        %s      -  " % stamp(folder),
        ]
        for name in sorted(os.listdir(folder)):
            full = os.path.join(folder, name)
            shown = name + "/" if os.path.isdir(full) else name
            size = "-" if os.path.isdir(full) else "%dk" % max(1, os.path.getsize(full) // 1024)
            lines.append('<img src="/icons/text.gif" alt="[TXT]"> <a href="%s">%s</a>%s%s  %5s  '
                         % (urllib.parse.quote(shown), html.escape(shown),
                            " " * max(1, 24 - len(shown)), stamp(full), size))
        lines.append("</pre><hr>")
        lines.append("</body></html>")
        return ("\n".join(lines) + "\n").encode("latin-1", "replace")

    def hostile(self, name):
        """Serves the made-up answers; False when the name is none of them."""
        if name.startswith("trickle"):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            for _ in range(1000):
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(0.5)
            return True
        if name.startswith("drip"):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(1 << 20))
            self.end_headers()
            for _ in range((1 << 20) // 50):
                self.wfile.write(b"y" * 50)
                self.wfile.flush()
                time.sleep(0.25)
            return True
        if name.startswith("endless"):
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            pad = " " * 950 if name.startswith("endlesswide") else ""
            line = '<a href="SN.txt">SN.txt</a>  14-Dec-2026 13:05  1k%s\n' % pad
            block = (line * 1000).encode("ascii")
            sent = 0
            while sent < (4 << 30):
                self.wfile.write(block)
                sent += len(block)
            return True
        for prefix, announce in (("bigunsized-", False), ("big-", True)):
            count = name[len(prefix):]
            in_bytes = count.endswith("b")
            if in_bytes:
                count = count[:-1]
            if name.startswith(prefix) and count.isdigit():
                size = int(count) if in_bytes else int(count) << 20
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                if announce:
                    self.send_header("Content-Length", str(size))
                else:
                    self.send_header("Connection", "close")
                self.end_headers()
                block = b"0123456789abcdef" * 65536
                while size > 0:
                    self.wfile.write(block[:size])
                    size -= min(size, len(block))
                self.close_connection = True
                return True
        return False

    def do_GET(self):
        self.note_credentials()
        local, path = self.local_path()
        if os.path.basename(local).startswith("stall"):
            time.sleep(3600)
            return
        try:
            if self.hostile(os.path.basename(local)):
                return
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
            return
        script = self.script(path)
        asked = urllib.parse.urlsplit(self.path)
        if script:
            with open(script, "rb") as page:
                self.send_body(200, page.read())
        elif os.path.isdir(local) and not asked.path.endswith("/"):
            self.redirect(asked.path + "/" + ("?" + asked.query if asked.query else ""))
        elif os.path.isdir(local) and os.path.isfile(os.path.join(local, ".redirect")):
            with open(os.path.join(local, ".redirect"), encoding="utf-8") as target:
                self.redirect(target.read().strip())
        elif os.path.isdir(local) and os.path.isfile(os.path.join(local, ".page")):
            kind = "text/html"
            if os.path.isfile(os.path.join(local, ".type")):
                with open(os.path.join(local, ".type"), encoding="utf-8") as type_file:
                    kind = type_file.read().strip()
            with open(os.path.join(local, ".page"), "rb") as page:
                self.send_body(200, page.read(), kind)
        elif os.path.isdir(local):
            self.send_body(200, self.index(local, path))
        elif os.path.isfile(local):
            size = os.path.getsize(local)
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            with open(local, "rb") as source:
                while True:
                    block = source.read(1 << 20)
                    if not block:
                        break
                    self.wfile.write(block)
        else:
            self.send_body(404, b"<html><body><h1>404 Not Found</h1></body></html>\n")

    def do_PUT(self):
        self.note_credentials()
        local, path = self.local_path()
        length = int(self.headers.get("Content-Length", "0"))
        if any(part.startswith("drip") for part in path.split("/")[:-1]):
            data = b""
            while len(data) < length:
                chunk = self.rfile.read(min(50, length - len(data)))
                if not chunk:
                    return
                data += chunk
                time.sleep(0.25)
        else:
            data = self.rfile.read(length)
        os.makedirs(os.path.dirname(local), exist_ok=True)
        with open(local, "wb") as target:
            target.write(data)
        self.send_body(201, b"stored\n", "text/plain")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--auth-log")
    parser.add_argument("--request-log")
    args = parser.parse_args()
    Handler.root = args.root
    Handler.auth_log = args.auth_log
    Handler.request_log = args.request_log
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
