#!/usr/bin/python3
"""A scripted FTP server for one test: its only folder lists names that lead out of a folder ("../evil.prg",
"a/b.prg") beside a plain GOOD.PRG. Any login is taken; every file read gives the same bytes.
Usage: listing_escape_server.py PORT"""

import socket
import socketserver
import sys

LISTING = (
    "-rw-r--r--   1 owner group       6 Jan 02 09:05 ../evil.prg\r\n"
    "-rw-r--r--   1 owner group       6 Jan 02 09:05 a/b.prg\r\n"
    "-rw-r--r--   1 owner group       6 Jan 02 09:05 GOOD.PRG\r\n"
)
CONTENT = b"bytes\n"


class Session(socketserver.StreamRequestHandler):
    timeout = 30

    def reply(self, text):
        self.wfile.write((text + "\r\n").encode())

    def open_passive(self):
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        listener.settimeout(10)
        return listener

    def send_data(self, payload):
        if not self.passive:
            self.reply("425 Use PASV first.")
            return
        connection, _ = self.passive.accept()
        self.reply("150 Opening data connection.")
        connection.sendall(payload)
        connection.close()
        self.passive.close()
        self.passive = None
        self.reply("226 Transfer complete.")

    def handle(self):
        self.passive = None
        self.reply("220 scripted server ready.")
        for raw in self.rfile:
            line = raw.decode("latin-1").rstrip("\r\n")
            command, _, argument = line.partition(" ")
            command = command.upper()
            if command == "USER":
                self.reply("331 Send password.")
            elif command == "PASS":
                self.reply("230 Logged in.")
            elif command == "PWD":
                self.reply('257 "/" is the current directory.')
            elif command == "CWD":
                self.reply("250 Done.")
            elif command == "TYPE":
                self.reply("200 Type set.")
            elif command == "EPSV":
                self.passive = self.open_passive()
                self.reply("229 Entering extended passive mode (|||%d|)." % self.passive.getsockname()[1])
            elif command == "LIST":
                self.send_data(LISTING.encode())
            elif command == "RETR":
                self.send_data(CONTENT)
            elif command == "QUIT":
                self.reply("221 Bye.")
                return
            else:
                self.reply("502 Not implemented.")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


if __name__ == "__main__":
    with Server(("127.0.0.1", int(sys.argv[1])), Session) as server:
        server.serve_forever()
