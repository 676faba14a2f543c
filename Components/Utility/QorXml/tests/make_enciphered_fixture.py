#!/usr/bin/env python3
"""Writes the known answer of the enciphered XML file test, independently of the server's code.

The file is RC4 over the UTF-16LE bytes of the document text. The RC4 key is the first 5 bytes of the MD5
hash of the first 13 bytes of the UTF-16LE pass phrase "VXQ7315-8846", followed by 11 zero bytes. MD5 and
RC4 are written out here; hashlib only checks the MD5. Run once; the output is committed as the fixture.
"""
import hashlib
import math
import os
import struct

PASS_PHRASE = "VXQ7315-8846"
TEXT = '<Factory><Station Name="S1">Z\u00fcrich<Robot>R1</Robot></Station></Factory>'


def md5(message: bytes) -> bytes:
    shifts = [7, 12, 17, 22] * 4 + [5, 9, 14, 20] * 4 + [4, 11, 16, 23] * 4 + [6, 10, 15, 21] * 4
    constants = [int(abs(math.sin(i + 1)) * 2**32) & 0xFFFFFFFF for i in range(64)]
    state = [0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476]
    padded = message + b"\x80" + b"\x00" * ((55 - len(message)) % 64) + struct.pack("<Q", len(message) * 8)
    for offset in range(0, len(padded), 64):
        words = struct.unpack("<16I", padded[offset:offset + 64])
        a, b, c, d = state
        for i in range(64):
            if i < 16:
                f, g = (b & c) | (~b & d), i
            elif i < 32:
                f, g = (d & b) | (~d & c), (5 * i + 1) % 16
            elif i < 48:
                f, g = b ^ c ^ d, (3 * i + 5) % 16
            else:
                f, g = c ^ (b | ~d), (7 * i) % 16
            f = (f + a + constants[i] + words[g]) & 0xFFFFFFFF
            a, d, c = d, c, b
            b = (b + ((f << shifts[i]) | (f >> (32 - shifts[i])))) & 0xFFFFFFFF
        state = [(x + y) & 0xFFFFFFFF for x, y in zip(state, [a, b, c, d])]
    return struct.pack("<4I", *state)


def rc4(key: bytes, data: bytes) -> bytes:
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def main() -> None:
    hashed = PASS_PHRASE.encode("utf-16-le")[: len(PASS_PHRASE) + 1]
    digest = md5(hashed)
    assert digest == hashlib.md5(hashed).digest()
    key = digest[:5] + bytes(11)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    with open(os.path.join(folder, "station_enciphered.xml"), "wb") as out:
        out.write(rc4(key, TEXT.encode("utf-16-le")))
    with open(os.path.join(folder, "station_plain.xml"), "w", encoding="utf-8", newline="") as out:
        out.write(TEXT)


if __name__ == "__main__":
    main()
