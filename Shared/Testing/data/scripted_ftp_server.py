#!/usr/bin/python3
"""A scripted FTP server for the tests of replies pyftpdlib cannot give. Any login is taken, but under refuselogin;
every file read gives the same bytes but in the modes of FOLDER. Its only folder lists, by MODE:
  escape  names that lead out of a folder ("../evil.prg", "a/b.prg") beside a plain GOOD.PRG;
  badnames  names no folder can hold, one with a NUL in it, around a plain GOOD.PRG;
  huge    17 MiB of listing lines;
  stall   nothing: the data connection opens and stays silent;
  trickle a plain listing of SLOW.PRG (1000 bytes), whose download comes 2 bytes every 0.1 s;
  tricklelist  a listing that comes a line every 0.1 s and never ends;
  nolist  a listing refused at once (550);
  drop    a plain listing of DROP.PRG (100000 bytes), whose download ends after 4000 bytes, confirmed all the same;
  grown   a plain listing of GROWN.PRG (100000 bytes), which SIZE gives too, and whose download brings 150000;
  badsize  NEG.PRG, ZERO.PRG and HUGE.PRG listed with the size -1, which SIZE gives as -1, 0 and 2^64; each
          download brings 4000 bytes;
  norename  the files of FOLDER, kept there; SIZE and RNFR are unknown; a file of more than 1000 bytes stored under
          a name that does not begin with "~" breaks off after 1000 bytes (what arrived is kept, as a controller would);
          each listing (in any mode given a FOLDER) adds a line to FOLDER.lists, and each connection "CONNECT" and
          each command after it a line to FOLDER.commands (a password as "PASS ***");
  refuselogin  no login is taken (530); with a FOLDER each connection and command is recorded as under norename;
  refuserename  the files of FOLDER, with SIZE; every RNFR is taken (350) and every RNTO refused (550);
  notonto  the files of FOLDER, with SIZE; RNTO onto an existing file is refused (550), any other renames;
  shortstore  the files of FOLDER, with SIZE and rename; a store keeps its first 1000 bytes, confirmed all the same;
  unsized a listing of DROP.PRG with the size -1 and of LINK.PRG as a link of 13 bytes; no SIZE; each download
          ends after 4000 bytes, confirmed all the same;
  endless a folder D in every folder, without end;
  oddsize the folders A and B, PLUS.PRG in A listed with the size "+100000" and EXP.PRG in B with "1e5"; no SIZE;
          each download brings 4000 bytes.
Usage: scripted_ftp_server.py PORT MODE [FOLDER]"""

import os
import socket
import socketserver
import struct
import sys
import time

LISTING = (
    "-rw-r--r--   1 owner group       6 Jan 02 09:05 ../evil.prg\r\n"
    "-rw-r--r--   1 owner group       6 Jan 02 09:05 a/b.prg\r\n"
    "-rw-r--r--   1 owner group       6 Jan 02 09:05 GOOD.PRG\r\n"
)
BAD_NAMES_LISTING = (
    b"-rw-r--r--   1 owner group       6 Jan 02 09:05 ../x\r\n"
    b"-rw-r--r--   1 owner group       6 Jan 02 09:05 GOOD.PRG\r\n"
    b"-rw-r--r--   1 owner group       6 Jan 02 09:05 N\0UL.PRG\r\n"
    b"-rw-r--r--   1 owner group       6 Jan 02 09:05 a/b\r\n"
)
HUGE_LISTING = b"-rw-r--r--   1 owner group       6 Jan 02 09:05 MANY.PRG\r\n" * (17 * 1024 * 1024 // 58)
CONTENT = b"bytes\n"
SLOW_LISTING = "-rw-r--r--   1 owner group    1000 Jan 02 09:05 SLOW.PRG\r\n"
SLOW_CONTENT = b"x" * 1000
DROP_LISTING = "-rw-r--r--   1 owner group  100000 Jan 02 09:05 DROP.PRG\r\n"
DROP_CONTENT = b"d" * 4000
GROWN_LISTING = "-rw-r--r--   1 owner group  100000 Jan 02 09:05 GROWN.PRG\r\n"
GROWN_CONTENT = b"g" * 150000
BAD_SIZES = {"NEG.PRG": "-1", "ZERO.PRG": "0", "HUGE.PRG": "18446744073709551616"}
MODE = sys.argv[2] if len(sys.argv) > 2 else "escape"
FOLDER = sys.argv[3] if len(sys.argv) > 3 else None
BREAK_AFTER = 1000
FOLDER_MODES = ("norename", "refuserename", "notonto", "shortstore")
SIZED_MODES = ("refuserename", "notonto", "shortstore")
UNSIZED_LISTING = (
    "-rw-r--r--   1 owner group      -1 Jan 02 09:05 DROP.PRG\r\n"
    "lrwxrwxrwx   1 owner group      13 Jan 02 09:05 LINK.PRG -> /hd0a/x.PRG\r\n"
)


ODD_SIZE_LISTINGS = {
    "/": "drwxr-xr-x   1 owner group       0 Jan 02 09:05 A\r\n"
         "drwxr-xr-x   1 owner group       0 Jan 02 09:05 B\r\n",
    "/A": "-rw-r--r--   1 owner group +100000 Jan 02 09:05 PLUS.PRG\r\n",
    "/B": "-rw-r--r--   1 owner group     1e5 Jan 02 09:05 EXP.PRG\r\n",
}


def folder_listing():
    lines = ""
    for name in sorted(os.listdir(FOLDER)):
        size = os.path.getsize(os.path.join(FOLDER, name))
        lines += "-rw-r--r--   1 owner group %7d Jan 02 09:05 %s\r\n" % (size, name)
    return lines.encode()


def stored_path(argument):
    return os.path.join(FOLDER, os.path.basename(argument))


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

    def send_data(self, payload, stall=False, piece=0):
        if not self.passive:
            self.reply("425 Use PASV first.")
            return
        connection, _ = self.passive.accept()
        self.reply("150 Opening data connection.")
        if stall:
            time.sleep(60)
        step = piece or max(len(payload), 1)
        try:
            for start in range(0, len(payload), step):
                connection.sendall(payload[start:start + step])
                if piece:
                    time.sleep(0.1)
        except OSError:
            return
        connection.close()
        self.passive.close()
        self.passive = None
        self.reply("226 Transfer complete.")

    def receive_data(self, name):
        if not self.passive:
            self.reply("425 Use PASV first.")
            return
        connection, _ = self.passive.accept()
        self.reply("150 Opening data connection.")
        breaks = MODE == "norename" and not os.path.basename(name).startswith("~")
        broken = False
        received = b""
        while not broken:
            block = connection.recv(65536)
            if not block:
                break
            received += block
            if MODE == "shortstore":
                received = received[:BREAK_AFTER]
            if breaks and len(received) > BREAK_AFTER:
                received = received[:BREAK_AFTER]
                connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                broken = True
        connection.close()
        self.passive.close()
        self.passive = None
        with open(stored_path(name), "wb") as file:
            file.write(received)
        self.reply("426 Connection closed; transfer aborted." if broken else "226 Transfer complete.")

    def rename(self, command, argument):
        if command == "RNFR":
            self.renaming = stored_path(argument)
            self.reply("350 Ready for destination name.")
        elif MODE == "refuserename" or (MODE == "notonto" and os.path.exists(stored_path(argument))):
            self.reply("550 Not enough privileges.")
        elif not self.renaming:
            self.reply("503 RNFR first.")
        else:
            os.rename(self.renaming, stored_path(argument))
            self.reply("250 Renamed.")

    def record(self, line):
        if FOLDER:
            with open(FOLDER + ".commands", "a") as commands:
                commands.write(line + "\n")

    def handle(self):
        self.passive = None
        self.renaming = None
        self.folder = "/"
        self.record("CONNECT")
        self.reply("220 scripted server ready.")
        for raw in self.rfile:
            line = raw.decode("latin-1").rstrip("\r\n")
            command, _, argument = line.partition(" ")
            command = command.upper()
            self.record("PASS ***" if command == "PASS" else line)
            if command == "USER":
                self.reply("331 Send password.")
            elif command == "PASS":
                self.reply("530 Login incorrect." if MODE == "refuselogin" else "230 Logged in.")
            elif command == "PWD":
                self.reply('257 "/" is the current directory.')
            elif command == "CWD":
                self.folder = "/" + argument.strip("/")
                self.reply("250 Done.")
            elif command == "TYPE":
                self.reply("200 Type set.")
            elif command == "EPSV":
                self.passive = self.open_passive()
                self.reply("229 Entering extended passive mode (|||%d|)." % self.passive.getsockname()[1])
            elif command == "SIZE" and MODE == "grown":
                self.reply("213 100000")
            elif command == "SIZE" and MODE == "badsize":
                self.reply("213 " + BAD_SIZES.get(os.path.basename(argument), "-1"))
            elif command == "SIZE" and MODE in SIZED_MODES:
                if os.path.isfile(stored_path(argument)):
                    self.reply("213 %d" % os.path.getsize(stored_path(argument)))
                else:
                    self.reply("550 No such file.")
            elif command in ("RNFR", "RNTO") and MODE in SIZED_MODES:
                self.rename(command, argument)
            elif command == "LIST":
                if FOLDER:
                    with open(FOLDER + ".lists", "a") as lists:
                        lists.write(argument + "\n")
                if MODE == "nolist":
                    self.reply("550 The folder cannot be listed.")
                elif MODE in FOLDER_MODES:
                    self.send_data(folder_listing())
                elif MODE == "oddsize":
                    self.send_data(ODD_SIZE_LISTINGS.get(self.folder, "").encode())
                elif MODE == "endless":
                    self.send_data(b"drwxr-xr-x   1 owner group       0 Jan 02 09:05 D\r\n")
                elif MODE == "drop":
                    self.send_data(DROP_LISTING.encode())
                elif MODE == "unsized":
                    self.send_data(UNSIZED_LISTING.encode())
                elif MODE == "grown":
                    self.send_data(GROWN_LISTING.encode())
                elif MODE == "badsize":
                    self.send_data("".join("-rw-r--r--   1 owner group      -1 Jan 02 09:05 %s\r\n" % name
                                           for name in BAD_SIZES).encode())
                elif MODE == "badnames":
                    self.send_data(BAD_NAMES_LISTING)
                elif MODE == "huge":
                    self.send_data(HUGE_LISTING)
                elif MODE == "trickle":
                    self.send_data(SLOW_LISTING.encode())
                elif MODE == "tricklelist":
                    self.send_data(LISTING.encode() * 100000, piece=len(LISTING) // 3)
                else:
                    self.send_data(LISTING.encode(), stall=MODE == "stall")
            elif command == "RETR" and MODE in ("drop", "unsized", "badsize", "oddsize"):
                self.send_data(DROP_CONTENT)
            elif command == "RETR" and MODE == "grown":
                self.send_data(GROWN_CONTENT)
            elif command == "RETR" and MODE in FOLDER_MODES:
                with open(stored_path(argument), "rb") as file:
                    self.send_data(file.read())
            elif command == "STOR" and MODE in FOLDER_MODES:
                self.receive_data(argument)
            elif command == "DELE" and MODE in FOLDER_MODES:
                if os.path.exists(stored_path(argument)):
                    os.remove(stored_path(argument))
                self.reply("250 Deleted.")
            elif command == "RETR":
                self.send_data(SLOW_CONTENT if MODE == "trickle" else CONTENT, piece=2 if MODE == "trickle" else 0)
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
