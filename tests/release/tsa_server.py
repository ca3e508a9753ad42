#!/usr/bin/python3
"""A time-stamp server on 127.0.0.1 for the signing tests and the rehearsal.

    tsa_server.py stamp DIR         answers both kinds of request, as the
                                    servers of the big CAs do on one address:
                                    RFC 3161 (application/timestamp-query)
                                    and Authenticode's own, the kind Windows
                                    XP reads (application/octet-stream)
    tsa_server.py rfc3161 DIR       RFC 3161 requests only
    tsa_server.py authenticode DIR  Authenticode requests only
    tsa_server.py refuse            answers every request with HTTP 403
    tsa_server.py junk              answers 200 with bytes that are no time stamp
    tsa_server.py silent            takes the request and never answers

DIR holds the throw-away time-stamping certificate and key (tsa.pem,
tsa.key) and the configuration of `openssl ts -reply` (ts.cnf); they are
made there on first use. A request of the other kind is answered 415.

Prints the port it listens on as its first line, then serves until killed.
"""
import base64
import http.server
import os
import socketserver
import subprocess
import sys
import tempfile
import threading

RFC3161 = "application/timestamp-query"
# 1.3.6.1.4.1.311.3.2.1, Authenticode's time-stamp request
AUTHENTICODE_REQUEST = bytes.fromhex("060a2b060104018237030201")


def make_authority(folder):
    """The certificate, key and `openssl ts` configuration, once."""
    os.makedirs(folder, exist_ok=True)
    config = os.path.join(folder, "ts.cnf")
    if os.path.exists(config):
        return
    cert, key = os.path.join(folder, "tsa.pem"), os.path.join(folder, "tsa.key")
    request = os.path.join(folder, "tsa-req.cnf")
    with open(request, "w") as f:
        f.write("[req]\ndistinguished_name = dn\nprompt = no\nx509_extensions = ext\n"
                "[dn]\nCN = Quillmark throw-away test time stamps\n"
                "[ext]\nbasicConstraints = critical, CA:FALSE\n"
                "keyUsage = critical, digitalSignature\n"
                "extendedKeyUsage = critical, timeStamping\n")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-sha256", "-days", "30",
                    "-noenc", "-config", request, "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(folder, "tsa.serial"), "w") as f:
        f.write("01\n")
    with open(config + ".new", "w") as f:
        f.write("[tsa]\ndefault_tsa = here\n[here]\n"
                f"serial = {folder}/tsa.serial\nsigner_cert = {cert}\nsigner_key = {key}\n"
                "signer_digest = sha256\ndefault_policy = 1.2.3.4.1\ndigests = sha256, sha1\n"
                "accuracy = secs:1\ness_cert_id_alg = sha256\n")
    os.rename(config + ".new", config)


def der_item(data, at):
    """(tag, start of contents, end of contents) of the DER item at `at`."""
    tag, length = data[at], data[at + 1]
    at += 2
    if length & 0x80:
        count = length & 0x7F
        length = int.from_bytes(data[at:at + count], "big")
        at += count
    return tag, at, at + length


def authenticode_signature(query):
    """The signature to be stamped, out of a base64 Authenticode request:
    SEQUENCE { OID, SEQUENCE { OID data, [0] { OCTET STRING } } }."""
    data = base64.b64decode(query, validate=False)
    tag, at, _ = der_item(data, 0)
    if tag != 0x30 or data[at:at + len(AUTHENTICODE_REQUEST)] != AUTHENTICODE_REQUEST:
        raise ValueError("not an Authenticode time-stamp request")
    _, at, _ = der_item(data, at + len(AUTHENTICODE_REQUEST))   # the content info
    _, _, oid_end = der_item(data, at)                          # data
    _, at, _ = der_item(data, oid_end)                          # [0]
    tag, at, end = der_item(data, at)
    if tag != 0x04:
        raise ValueError("no signature in the request")
    return data[at:end]


class Handler(http.server.BaseHTTPRequestHandler):
    mode = "refuse"
    folder = None

    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.mode == "silent":
            threading.Event().wait()
        if self.mode == "refuse":
            self.send_error(403)
            return
        rfc3161 = self.headers.get("Content-Type", "").startswith(RFC3161)
        if self.mode == "junk":
            self.answer(b"no time stamp here",
                        "application/timestamp-reply" if rfc3161 else "application/octet-stream")
            return
        if self.mode == ("authenticode" if rfc3161 else "rfc3161"):
            self.send_error(415)
            return
        with tempfile.TemporaryDirectory() as scratch:
            request, reply = os.path.join(scratch, "request"), os.path.join(scratch, "reply")
            config = os.path.join(self.folder, "ts.cnf")
            if rfc3161:
                with open(request, "wb") as f:
                    f.write(query)
                command = ["openssl", "ts", "-reply", "-config", config,
                           "-queryfile", request, "-out", reply]
            else:
                # A PKCS#7 signature over the signature sent, dated by its
                # signing time: what Authenticode's servers answer, in base64.
                try:
                    signature = authenticode_signature(query)
                except (ValueError, IndexError):
                    self.send_error(400)
                    return
                with open(request, "wb") as f:
                    f.write(signature)
                command = ["openssl", "cms", "-sign", "-binary", "-nodetach", "-nosmimecap",
                           "-md", "sha1", "-outform", "DER", "-in", request, "-out", reply,
                           "-signer", os.path.join(self.folder, "tsa.pem"),
                           "-inkey", os.path.join(self.folder, "tsa.key")]
            made = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if made.returncode != 0:
                self.send_error(500)
                return
            with open(reply, "rb") as f:
                body = f.read()
        if rfc3161:
            self.answer(body, "application/timestamp-reply")
        else:
            self.answer(base64.b64encode(body), "application/octet-stream")

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    Handler.mode = sys.argv[1]
    if Handler.mode in ("stamp", "rfc3161", "authenticode"):
        Handler.folder = os.path.abspath(sys.argv[2])
        make_authority(Handler.folder)
    elif Handler.mode not in ("refuse", "junk", "silent"):
        sys.exit(__doc__)
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
