#!/usr/bin/python3
"""A time-stamp server on 127.0.0.1 for the signing tests.

    tsa_server.py stamp CONFIG   answers with a real RFC 3161 time stamp,
                                 made by `openssl ts -reply -config CONFIG`
    tsa_server.py refuse         answers every request with HTTP 403
    tsa_server.py junk           answers 200 with bytes that are no time stamp

Prints the port it listens on as its first line, then serves until killed.
"""
import http.server
import subprocess
import sys
import tempfile


class Handler(http.server.BaseHTTPRequestHandler):
    mode = "refuse"
    config = None

    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.mode == "refuse":
            self.send_error(403)
            return
        body = b"no time stamp here"
        if self.mode == "stamp":
            with tempfile.NamedTemporaryFile() as request, tempfile.NamedTemporaryFile() as reply:
                request.write(query)
                request.flush()
                made = subprocess.run(["openssl", "ts", "-reply", "-config", self.config,
                                       "-queryfile", request.name, "-out", reply.name],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if made.returncode != 0:
                    self.send_error(500)
                    return
                body = reply.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    Handler.mode = sys.argv[1]
    if Handler.mode == "stamp":
        Handler.config = sys.argv[2]
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
