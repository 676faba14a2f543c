#!/usr/bin/python3
"""A scripted robot controller for the FTP client's tests: the replies pyftpdlib cannot give. Every login is
taken; RETR sends the bytes of retr=, LIST the line of list=, MDTM the reply of mdtm=.
Usage: scripted_controller.py PORT [key=value ...], keys:
  greeting=multiline|early|long|silent   a greeting of three 220 lines; one whose second line ends it early
                                    ("All is well"); one with a line of 5000 bytes; none at all
  user=230                          USER is answered "230 Logged in." without asking for a password
  pasv=noparen|otherhost|badnumber  a PASV reply without "("; one naming 10.255.255.1; one with 300 in it
  stop=USER|RETR                    the connection ends in the middle of that command's reply or file
  stor=reset                        the data connection of STOR is reset at once, then "226" all the same
  rename=unknown|refused            RNFR is answered "502"; RNTO is answered "550" (RNFR "350", DELE "250" else)
  trickle=LIST|RETR|CWD             that command's data (or, for CWD, its reply) goes one byte every 0.2 s
  list=LINE  mdtm=REPLY  retr=TEXT"""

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

    def receive_data(self):
        connection, _ = self.listener.accept()
        self.reply("150 Opening data connection.")
        if OPTIONS.get("stor") == "reset":
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        else:
            while connection.recv(65536):
                pass
        connection.close()
        self.reply("226 Transfer complete.")

    def handle(self):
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
                self.send_data((OPTIONS.get("list", "") + "\r\n").encode("latin-1"), command)
            elif command == "MDTM":
                self.reply(OPTIONS.get("mdtm", "550 No such file."))
            elif command == "RETR":
                if not self.send_data(OPTIONS.get("retr", "").encode("latin-1"), command, OPTIONS.get("stop") == "RETR"):
                    return
            elif command == "STOR":
                self.receive_data()
            elif command == "RNFR":
                self.reply("502 Not implemented." if OPTIONS.get("rename") == "unknown" else "350 Ready for RNTO.")
            elif command == "RNTO":
                self.reply("550 Cannot rename." if OPTIONS.get("rename") == "refused" else "250 Renamed.")
            elif command == "DELE":
                self.reply("250 Deleted.")
            else:
                self.reply("502 Not implemented.")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


if __name__ == "__main__":
    with Server(("127.0.0.1", int(sys.argv[1])), Session) as server:
        server.serve_forever()
