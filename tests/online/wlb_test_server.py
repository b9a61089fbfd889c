#!/usr/bin/env python3
"""The online album service, as the tests need it, on 127.0.0.1 over HTTPS.

Usage: wlb_test_server.py FOLDER
FOLDER holds cert.pem and key.pem, "accounts" (one "login<TAB>password" a
line) and optionally "menu.xml" (the community menu) and "resources.xml"
(the brands of the service). The server writes the
port it listens on to FOLDER/port and one line per request to
FOLDER/requests.log: the method, the path and, for a sign-in, the login and
password it carried. The login "stall" is never answered.
"""

import http.server
import os
import ssl
import sys
import threading
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

root = sys.argv[1]
log_lock = threading.Lock()


def log(line):
    with log_lock:
        with open(os.path.join(root, "requests.log"), "a", encoding="utf-8") as f:
            f.write(line + "\n")


def accounts():
    found = {}
    path = os.path.join(root, "accounts")
    if os.path.isfile(path):
        for line in open(path, encoding="utf-8"):
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2:
                found[parts[0]] = parts[1]
    return found


class Handler(http.server.BaseHTTPRequestHandler):
    def reply(self, status, body):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path = self.path.split("?")[0]
        if path.endswith("/signin"):
            try:
                element = ET.fromstring(body)
                login, password = element.get("login", ""), element.get("password", "")
            except ET.ParseError:
                log("POST %s malformed" % path)
                return self.reply(400, '<error code="10000">malformed</error>')
            log("POST %s login=%s password=%s" % (path, login, password))
            if login == "stall":
                time.sleep(60)
                return
            if accounts().get(login) == password:
                port = self.server.server_address[1]
                return self.reply(200, "<session token=%s myurl=%s/>" % (
                    quoteattr("t-" + login), quoteattr("https://127.0.0.1:%d/~%s" % (port, login))))
            return self.reply(403, '<error code="10006">Wrong password for this account</error>')
        log("POST %s" % path)
        if path.endswith("/signout"):
            return self.reply(200, "<ok/>")
        if path.endswith("/menu"):
            menu = os.path.join(root, "menu.xml")
            return self.reply(200, open(menu, encoding="utf-8").read() if os.path.isfile(menu) else "<menu/>")
        self.reply(404, '<error code="10000">unknown</error>')

    def do_GET(self):
        path = self.path.split("?")[0]
        log("GET %s" % path)
        if path.endswith("/resources"):
            resources = os.path.join(root, "resources.xml")
            return self.reply(200, open(resources, encoding="utf-8").read() if os.path.isfile(resources) else "<resources/>")
        self.reply(404, '<error code="10000">unknown</error>')

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(root, "cert.pem"), os.path.join(root, "key.pem"))
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(root, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(root, "port.tmp"), os.path.join(root, "port"))
server.serve_forever()
