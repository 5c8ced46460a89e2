#!/usr/bin/python3
"""Loopback FTP server for the transfer tests, on Debian's pyftpdlib.

Serves --root to an anonymous user and to --user/--password, both allowed to upload, on an
ephemeral port of 127.0.0.1 printed as "PORT <n>". Files named stall* are never answered,
files named drop* lose the connection 0.3 s after their transfer starts, a folder named
endless* lists without end (stopping after 4 GB, or when the client goes away), a folder named
lines-<n> lists n made-up files (dotted-<n> the same after a "total" line and the "." and ".."
folders, as "ls -la" writes them), and --throttle limits the data rate (bytes per second; a
small one makes the server trickle). --command-log appends every command line received, a
password as "PASS ***".
"""
import argparse
import warnings
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def endless_lines():
    line = b"-rw-r--r--   1 ftp ftp  1024 Dec 14 13:05 SN.txt\r\n"
    for _ in range((4 << 30) // len(line)):
        yield line


def counted_lines(count, dotted=False):
    if dotted:
        yield b"total %d\r\n" % count
        yield b"drwxr-xr-x   2 ftp ftp  4096 Dec 14 13:05 .\r\n"
        yield b"drwxr-xr-x   9 ftp ftp  4096 Dec 14 13:05 ..\r\n"
    for n in range(count):
        yield b"-rw-r--r--   1 ftp ftp  1024 Dec 14 13:05 f%06d.txt\r\n" % n


class Handler(FTPHandler):
    command_log = None

    def pre_process_command(self, line, cmd, arg):
        if self.command_log:
            with open(self.command_log, "a", encoding="utf-8") as log:
                log.write(("PASS ***" if cmd == "PASS" else line) + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_LIST(self, path):
        folder = os.path.basename(path.rstrip("/"))
        if folder.startswith("endless"):
            self.push_dtp_data(BufferedIteratorProducer(endless_lines()), isproducer=True, cmd="LIST")
            return path
        for prefix in ("lines-", "dotted-"):
            if folder.startswith(prefix) and folder[len(prefix):].isdigit():
                lines = counted_lines(int(folder[len(prefix):]), prefix == "dotted-")
                self.push_dtp_data(BufferedIteratorProducer(lines), isproducer=True, cmd="LIST")
                return path
        return super().ftp_LIST(path)

    def ftp_RETR(self, file):
        name = os.path.basename(file)
        if name.startswith("stall"):
            return  # the client waits for an answer that never comes
        if name.startswith("drop"):
            self.ioloop.call_later(0.3, self.close)
        return super().ftp_RETR(file)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="nimbrix")
    parser.add_argument("--password", default="s3cret-pw")
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--command-log")
    args = parser.parse_args()

    warnings.filterwarnings("ignore")
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")
    authorizer.add_anonymous(args.root, perm="elradfmw")
    Handler.authorizer = authorizer
    Handler.command_log = args.command_log
    Handler.passive_ports = None
    Handler.masquerade_address = None
    if args.throttle > 0:
        dtp = ThrottledDTPHandler
        dtp.read_limit = args.throttle
        dtp.write_limit = args.throttle
        Handler.dtp_handler = dtp
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.disable(logging.CRITICAL)
    sys.exit(main())
