#!/usr/bin/python3
"""A scripted robot controller for the FTP client's tests: the replies pyftpdlib cannot give. Every login is
taken; RETR sends the bytes of retr=, LIST the line of list=, MDTM the reply of mdtm=, but for the files of
store= (below).
Usage: scripted_controller.py PORT [key=value ...], keys:
  greeting=multiline|early|long|silent   a greeting of three 220 lines; one whose second line ends it early
                                    ("All is well"); one with a line of 5000 bytes; none at all
  user=230                          USER is answered "230 Logged in." without asking for a password
  pasv=noparen|otherhost|badnumber  a PASV reply without "("; one naming 10.255.255.1; one with 300 in it
  stop=USER|RETR                    the connection ends in the middle of that command's reply or file
  stor=reset|break|short            the data connection of STOR is reset at once, then "226" all the same; or,
                                    for a file of more than 1000 bytes under a name that does not begin with
                                    "~", after 1000 bytes, then "426" (what arrived is kept); or every store
                                    keeps its first 1000 bytes, then "226" all the same
  size=REPLY                        SIZE is answered REPLY ("502" else)
  opening=COUNT                     the opening reply of RETR names COUNT bytes to come
  store=FOLDER                      the files of FOLDER (by their last name) are listed, sent and kept there by
                                    LIST, RETR, STOR, DELE, RNFR and RNTO
  rename=unknown|refused|notonto    RNFR is answered "502"; RNTO is answered "550"; RNTO onto a file of the store
                                    is answered "550" (RNFR "350", DELE "250" else)
  trickle=LIST|RETR|CWD             that command's data (or, for CWD, its reply) goes one byte every 0.2 s
  list=LINE  mdtm=REPLY  retr=TEXT"""

import os
import socket
import socketserver
import struct
import sys
import time

TRICKLE_SECONDS = 0.2
OPTIONS = dict(argument.split("=", 1) for argument in sys.argv[2:])
GREETINGS = {
    "multiline": "220-Kelvane test controller\r\n220-second line\r\n220 ready\r\n",
    "early": "220-Welcome\r\nAll is well\r\n220 ready\r\n",
    "long": "220-" + "x" * 5000 + "\r\n220 ready\r\n",
}


BREAK_AFTER = 1000


def receive_until(connection, limit):
    """What the connection sends and False; or, once it sends more than limit bytes, limit bytes and True."""
    received = b""
    while len(received) <= limit:
        block = connection.recv(65536)
        if not block:
            return received, False
        received += block
    return received[:limit], True


def stored(argument):
    """The file of the store a command's path names, or None without a store."""
    folder = OPTIONS.get("store")
    return os.path.join(folder, os.path.basename(argument)) if folder else None


def listing_of(argument):
    path = stored(argument)
    if path and os.path.isfile(path):
        return "-rw-r--r--   1 owner group %7d Jun 15  2020 %s" % (os.path.getsize(path), os.path.basename(path))
    return OPTIONS.get("list", "")


def contents_of(argument):
    path = stored(argument)
    if path and os.path.isfile(path):
        with open(path, "rb") as file:
            return file.read()
    return OPTIONS.get("retr", "").encode("latin-1")


class Session(socketserver.StreamRequestHandler):
    timeout = 30

    def send(self, text):
        self.wfile.write(text.encode("latin-1"))
        self.wfile.flush()

    def reply(self, text, command=None):
        if command and OPTIONS.get("trickle") == command:
            for byte in (text + "\r\n").encode("latin-1"):
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(TRICKLE_SECONDS)
            return
        self.send(text + "\r\n")

    def passive(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.listener.settimeout(10)
        port = self.listener.getsockname()[1]
        shape = OPTIONS.get("pasv")
        if shape == "noparen":
            self.reply("227 Entering Passive Mode 127,0,0,1,%d,%d" % (port // 256, port % 256))
        elif shape == "otherhost":
            self.reply("227 Entering Passive Mode (10,255,255,1,%d,%d)." % (port // 256, port % 256))
        elif shape == "badnumber":
            self.reply("227 Entering Passive Mode (127,0,0,300,%d,%d)." % (port // 256, port % 256))
        else:
            self.reply("227 Entering Passive Mode (127,0,0,1,%d,%d)." % (port // 256, port % 256))

    def send_data(self, payload, command, stop=False):
        connection, _ = self.listener.accept()
        if command == "RETR" and "opening" in OPTIONS:
            self.reply("150 Opening data connection for the file (%s bytes)." % OPTIONS["opening"])
        else:
            self.reply("150 Opening data connection.")
        if OPTIONS.get("trickle") == command:
            for byte in payload:
                connection.sendall(bytes([byte]))
                time.sleep(TRICKLE_SECONDS)
            connection.close()
            self.reply("226 Transfer complete.")
            return True
        if stop:
            connection.sendall(payload[: len(payload) // 2])
            connection.close()
            return False
        connection.sendall(payload)
        connection.close()
        self.reply("226 Transfer complete.")
        return True

    def receive_data(self, argument):
        connection, _ = self.listener.accept()
        self.reply("150 Opening data connection.")
        breaks = OPTIONS.get("stor") == "break" and not os.path.basename(argument).startswith("~")
        received, broken = b"", False
        if OPTIONS.get("stor") == "reset":
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        else:
            received, broken = receive_until(connection, BREAK_AFTER if breaks else sys.maxsize)
        if OPTIONS.get("stor") == "short":
            received = received[:BREAK_AFTER]
        if broken:
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        connection.close()
        if stored(argument):
            with open(stored(argument), "wb") as file:
                file.write(received)
        self.reply("426 Transfer aborted." if broken else "226 Transfer complete.")

    def handle(self):
        self.renaming = ""
        greeting = OPTIONS.get("greeting")
        if greeting == "silent":
            time.sleep(30)
            return
        self.send(GREETINGS.get(greeting, "220 scripted controller ready.\r\n"))
        for raw in self.rfile:
            command, _, argument = raw.decode("latin-1").rstrip("\r\n").partition(" ")
            command = command.upper()
            if OPTIONS.get("stop") == command == "USER":
                self.send("331-Password")
                return
            if command == "USER":
                self.reply("230 Logged in." if OPTIONS.get("user") == "230" else "331 Send password.")
            elif command == "PASS":
                self.reply("230 Logged in.")
            elif command in ("CWD", "TYPE"):
                self.reply("250 Done." if command == "CWD" else "200 Type set.", command)
            elif command == "PASV":
                self.passive()
            elif command == "LIST":
                self.send_data((listing_of(argument) + "\r\n").encode("latin-1"), command)
            elif command == "SIZE":
                self.reply(OPTIONS.get("size", "502 Not implemented."))
            elif command == "MDTM":
                self.reply(OPTIONS.get("mdtm", "550 No such file."))
            elif command == "RETR":
                if not self.send_data(contents_of(argument), command, OPTIONS.get("stop") == "RETR"):
                    return
            elif command == "STOR":
                self.receive_data(argument)
            elif command == "RNFR":
                self.renaming = argument
                self.reply("502 Not implemented." if OPTIONS.get("rename") == "unknown" else "350 Ready for RNTO.")
            elif command == "RNTO":
                onto = OPTIONS.get("rename") == "notonto" and stored(argument) and os.path.isfile(stored(argument))
                if OPTIONS.get("rename") == "refused" or onto:
                    self.reply("550 Cannot rename.")
                    continue
                if stored(argument) and os.path.isfile(stored(self.renaming)):
                    os.replace(stored(self.renaming), stored(argument))
                self.reply("250 Renamed.")
            elif command == "DELE":
                if stored(argument) and os.path.isfile(stored(argument)):
                    os.remove(stored(argument))
                self.reply("250 Deleted.")
            else:
                self.reply("502 Not implemented.")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


if __name__ == "__main__":
    with Server(("127.0.0.1", int(sys.argv[1])), Session) as server:
        server.serve_forever()
