#!/usr/bin/python3
"""Reads a stored mail with Python's email package and prints what the tests
check, one "key: value" line each (binary payloads as hex).  uuencoded parts
are decoded with binascii, xxencoded ones with the small decoder below."""
import binascii
import email
import email.header
import email.policy
import sys

XX = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def lines_between_begin_end(raw):
    lines = raw.replace(b"\r\n", b"\n").split(b"\n")
    start = next(i for i, l in enumerate(lines) if l.startswith(b"begin "))
    end = next(i for i, l in enumerate(lines) if l == b"end")
    return lines[start + 1:end]


def uu_decode(raw):
    return b"".join(binascii.a2b_uu(l) for l in lines_between_begin_end(raw) if l)


def xx_decode(raw):
    out = bytearray()
    for line in lines_between_begin_end(raw):
        if not line:
            continue
        text = line.decode("ascii")
        n = XX.index(text[0])
        values = [XX.index(c) for c in text[1:]]
        data = bytearray()
        for i in range(0, len(values) - 3, 4):
            a, b, c, d = values[i:i + 4]
            data += bytes([(a << 2) | (b >> 4), ((b & 15) << 4) | (c >> 2), ((c & 3) << 6) | d])
        out += data[:n]
    return bytes(out)


def header_text(value):
    return str(email.header.make_header(email.header.decode_header(value)))


def main():
    raw = open(sys.argv[1], "rb").read()
    msg = email.message_from_bytes(raw, policy=email.policy.compat32)
    out = []
    for name in ("Subject", "From", "To", "Cc", "Bcc", "Date", "Message-ID", "MIME-Version",
                 "Return-Receipt-To", "Disposition-Notification-To", "Content-Description"):
        if msg[name] is not None:
            out.append("%s: %s" % (name, header_text(msg[name]).replace("\n", " ").replace("\r", "")))
    out.append("date-parsed: %s" % (email.utils.parsedate_to_datetime(msg["Date"]) is not None
                                    if msg["Date"] else False))
    out.append("defects: %d" % len(msg.defects))
    parts = [msg] if not msg.is_multipart() else [p for p in msg.walk() if not p.is_multipart()]
    out.append("content-type: %s" % msg.get_content_type())
    out.append("parts: %d" % len(parts))
    for i, p in enumerate(parts):
        pre = "part%d." % i
        cte = (p["Content-Transfer-Encoding"] or "").lower()
        out.append(pre + "type: " + p.get_content_type())
        out.append(pre + "charset: " + str(p.get_content_charset()))
        out.append(pre + "cte: " + cte)
        out.append(pre + "description: " + str(p["Content-Description"]))
        out.append(pre + "disposition: " + str(p.get_content_disposition()))
        out.append(pre + "filename: " + str(p.get_filename()))
        out.append(pre + "defects: %d" % len(p.defects))
        if cte == "x-uuencode":
            data = uu_decode(p.get_payload(decode=False).encode("ascii"))
        elif cte == "x-xxencode":
            data = xx_decode(p.get_payload(decode=False).encode("ascii"))
        else:
            data = p.get_payload(decode=True) or b""
        out.append(pre + "payload-hex: " + binascii.hexlify(data).decode())
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    import email.utils
    main()
