#!/usr/bin/env python3
"""The online album service, as the tests need it, on 127.0.0.1 over HTTPS.

Usage: wlb_test_server.py FOLDER
FOLDER holds cert.pem and key.pem, "accounts" (one "login<TAB>password" a
line) and optionally "menu.xml" (the community menu), "resources.xml"
(the brands of the service), "printproviders.xml" (the print providers
orders may go to), "loginpage.xml" (what the login dialog offers; asked
without a log line; "stall" is never answered) and "news.xml" (the news document, read anew
for each request; "stall" is never answered). The server writes the
port it listens on to FOLDER/port and one line per request to
FOLDER/requests.log: the method, the path and, for a sign-in, the login and
password it carried. The login "stall" is never answered.

The account's content lives in FOLDER/content.json, which the requests
change:
  {"folders": [{"id": 1, "name": "...", "description": "...", "protected": false,
                "albums": [{"id": 11, "name": "...", "types": [1],
                            "media": [{"id": 101, "name": "...", "type": 1, ...}]}]}],
   "total": 1000, "used": 10, "alltypes": 1, "next": 500}
A media file is FOLDER/files/<id>, its preview FOLDER/files/<id>.preview
(else the file itself). Uploads are written to FOLDER/uploads/<name>; one
larger than 64 MiB is only counted. A "protected" object refuses to be
deleted with error 10029. An album's background music is its "music":
a media id, "upload:<name>" for a sent file (kept in FOLDER/uploads) or
"own" for a mixed album's own audio. Orders keep their pictures in
FOLDER/orders/<id>/<name>; an order's page is https://127.0.0.1:<port>/order/<id>.
"""

import json
import urllib.parse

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


content_lock = threading.Lock()


def load_content():
    path = os.path.join(root, "content.json")
    if not os.path.isfile(path):
        return {"folders": [], "total": 0, "used": 0, "alltypes": 1, "next": 500}
    return json.load(open(path, encoding="utf-8"))


def save_content(content):
    path = os.path.join(root, "content.json")
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(content, f)
    os.rename(path + ".tmp", path)


def new_id(content):
    content["next"] = content.get("next", 500) + 1
    return content["next"]


def find_album(content, album_id):
    for folder in content["folders"]:
        for album in folder.get("albums", []):
            if album["id"] == album_id:
                return folder, album
    return None, None


def media_xml(m):
    keys = ("id", "name", "type", "size", "width", "height", "bitrate", "framerate", "videobitrate", "duration",
            "description")
    return "<item %s/>" % " ".join("%s=%s" % (k, quoteattr(str(m.get(k, 0 if k != "name" and k != "description" else ""))))
                                   for k in keys)


CONTENT_PATHS = ("/folders", "/albums", "/media", "/details", "/storage", "/capabilities", "/download",
                 "/folder/new", "/album/new", "/rename", "/delete", "/move", "/music/assign", "/music/mixed")


class Handler(http.server.BaseHTTPRequestHandler):
    def reply(self, status, body):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def reply_bytes(self, data):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def content_request(self, path, element):
        """The album requests; None when the path is none of them."""
        name = path.rsplit("/wlb", 1)[-1] if "/wlb" in path else path
        if element.get("token", "") not in ("t-" + login for login in accounts()):
            log("POST %s no session" % path)
            return self.reply(403, '<error code="10006">no session</error>')
        fields = " ".join("%s=%s" % (k, v) for k, v in sorted(element.attrib.items()) if k != "token")
        log(("POST %s %s" % (path, fields)).rstrip())
        with content_lock:
            content = load_content()
            if name == "/folders":
                return self.reply(200, "<folders>%s</folders>" % "".join(
                    "<folder id=%s name=%s description=%s albums=%s/>" % (
                        quoteattr(str(f["id"])), quoteattr(f["name"]), quoteattr(f.get("description", "")),
                        quoteattr(str(len(f.get("albums", []))))) for f in content["folders"]))
            if name == "/albums":
                folder = [f for f in content["folders"] if str(f["id"]) == element.get("folder")]
                if not folder:
                    return self.reply(404, '<error code="10007">no folder</error>')
                return self.reply(200, "<albums>%s</albums>" % "".join(
                    "<album id=%s folder=%s name=%s description=%s types=%s/>" % (
                        quoteattr(str(a["id"])), quoteattr(str(folder[0]["id"])), quoteattr(a["name"]),
                        quoteattr(a.get("description", "")), quoteattr(",".join(str(t) for t in a.get("types", []))))
                    for a in folder[0].get("albums", [])))
            if name == "/media":
                _, album = find_album(content, int(element.get("album", "-1")))
                if album is None:
                    return self.reply(404, '<error code="10008">no album</error>')
                return self.reply(200, "<media>%s</media>" % "".join(media_xml(m) for m in album.get("media", [])))
            if name == "/details":
                for folder in content["folders"]:
                    for album in folder.get("albums", []):
                        for m in album.get("media", []):
                            if str(m["id"]) == element.get("media"):
                                return self.reply(200, media_xml(m))
                return self.reply(404, '<error code="10009">no media</error>')
            if name == "/storage":
                return self.reply(200, "<storage total=%s used=%s/>" % (
                    quoteattr(str(content.get("total", 0))), quoteattr(str(content.get("used", 0)))))
            if name == "/capabilities":
                limits = "".join(" %s=%s" % (k, quoteattr(str(content[k]))) for k in ("maxwidth", "maxheight", "minwidth", "minheight",
                                                                              "picture", "quality")
                                 if k in content)
                return self.reply(200, "<capabilities alltypes=%s%s/>" % (quoteattr(str(content.get("alltypes", 1))),
                                                                          limits))
            if name == "/download":
                media_id = element.get("media", "")
                base = os.path.join(root, "files", os.path.basename(media_id))
                wanted = base + ".preview" if element.get("kind") == "1" and os.path.isfile(base + ".preview") else base
                if not media_id.isdigit() or not os.path.isfile(wanted):
                    return self.reply(404, '<error code="10009">no media</error>')
                return self.reply_bytes(open(wanted, "rb").read())
            if name == "/folder/new":
                folder = {"id": new_id(content), "name": element.get("name", ""),
                          "description": element.get("description", ""), "albums": []}
                content["folders"].append(folder)
                save_content(content)
                return self.reply(200, "<created id=%s/>" % quoteattr(str(folder["id"])))
            if name == "/album/new":
                folder = [f for f in content["folders"] if str(f["id"]) == element.get("folder")]
                if not folder:
                    return self.reply(404, '<error code="10007">no folder</error>')
                types = [int(t) for t in element.get("types", "").split(",") if t]
                album = {"id": new_id(content), "name": element.get("name", ""),
                         "description": element.get("description", ""), "types": types, "media": []}
                folder[0].setdefault("albums", []).append(album)
                save_content(content)
                return self.reply(200, "<created id=%s/>" % quoteattr(str(album["id"])))
            if name == "/move":
                _, source = find_album(content, int(element.get("album", "-1") or -1))
                _, target = find_album(content, int(element.get("target", "-1") or -1))
                media_id = int(element.get("media", "-1") or -1)
                moved = [m for m in (source or {}).get("media", []) if m["id"] == media_id]
                if source is None or target is None or not moved:
                    return self.reply(404, '<error code="10008">no such album or media</error>')
                source["media"].remove(moved[0])
                target.setdefault("media", []).append(moved[0])
                save_content(content)
                return self.reply(200, "<ok/>")
            if name == "/music/assign":
                _, album = find_album(content, int(element.get("album", "-1") or -1))
                media_id = int(element.get("media", "-1") or -1)
                songs = [m for f in content["folders"] for a in f.get("albums", []) for m in a.get("media", [])
                         if m["id"] == media_id and m.get("type") == 2]
                if album is None or not songs:
                    return self.reply(404, '<error code="10008">no such album or media</error>')
                album["music"] = media_id
                save_content(content)
                return self.reply(200, "<ok/>")
            if name == "/music/mixed":
                _, album = find_album(content, int(element.get("album", "-1") or -1))
                if album is None:
                    return self.reply(404, '<error code="10008">no such album</error>')
                album["music"] = "own" if element.get("on") == "1" else None
                save_content(content)
                return self.reply(200, "<ok/>")
            if name in ("/rename", "/delete"):
                kind, object_id = element.get("kind"), element.get("id", "")
                for folder in content["folders"]:
                    targets = [(content["folders"], folder)] if kind == "folder" else []
                    for album in folder.get("albums", []):
                        if kind == "album":
                            targets.append((folder["albums"], album))
                        for m in album.get("media", []):
                            if kind == "media":
                                targets.append((album["media"], m))
                    for holder, target in targets:
                        if str(target["id"]) != object_id:
                            continue
                        if name == "/rename":
                            target["name"] = element.get("name", "")
                        elif target.get("protected"):
                            return self.reply(403, '<error code="10029">protected</error>')
                        else:
                            holder.remove(target)
                        save_content(content)
                        return self.reply(200, "<ok/>")
                return self.reply(404, '<error code="10008">no such object</error>')
        return None

    def upload(self, path):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        session = self.headers.get("X-WLB-Session", "")
        if session not in ("t-" + login for login in accounts()):
            log("UPLOAD no session")
            return self.reply(403, '<error code="10006">no session</error>')
        length = int(self.headers.get("Content-Length") or 0)
        name = os.path.basename(query.get("name", [""])[0]) or "unnamed"
        folder = os.path.join(root, "uploads")
        os.makedirs(folder, exist_ok=True)
        if os.path.exists(os.path.join(root, "stall-uploads")):
            # Takes the first 10 KB, then nothing more, and never answers.
            self.rfile.read(min(length, 10000))
            log("UPLOAD stalled name=%s" % name)
            time.sleep(600)
            return None
        keep = length <= 64 * 1024 * 1024
        received = 0
        out = open(os.path.join(folder, name), "wb") if keep else None
        while received < length:
            chunk = self.rfile.read(min(1 << 20, length - received))
            if not chunk:
                break
            received += len(chunk)
            if out:
                out.write(chunk)
        if out:
            out.close()
        album_id = int(query.get("album", ["-1"])[0])
        log("UPLOAD album=%d name=%s type=%s size=%s bytes=%d description=%s width=%s height=%s time=%s" % (
            album_id, name, query.get("type", [""])[0], query.get("size", [""])[0], received,
            query.get("description", [""])[0], query.get("width", [""])[0], query.get("height", [""])[0],
            query.get("time", [""])[0]) + "".join(" %s=%s" % (k, query[k][0]) for k in sorted(query)
                                                   if k.startswith("caption") or k in ("bitrate", "content")))
        with content_lock:
            content = load_content()
            _, album = find_album(content, album_id)
            if album is None:
                return self.reply(404, '<error code="10008">no album</error>')
            media_id = new_id(content)
            album.setdefault("media", []).append({"id": media_id, "name": name,
                                                  "type": int(query.get("type", ["0"])[0] or 0), "size": received})
            save_content(content)
        self.reply(200, "<created id=%s/>" % quoteattr(str(media_id)))

    def new_order(self, path, body):
        try:
            element = ET.fromstring(body)
        except ET.ParseError:
            log("POST %s malformed" % path)
            return self.reply(400, '<error code="10000">malformed</error>')
        if element.get("token", "") not in ("t-" + login for login in accounts()):
            log("ORDER no session")
            return self.reply(403, '<error code="10006">no session</error>')
        with content_lock:
            content = load_content()
            order_id = new_id(content)
            content.setdefault("orders", []).append(order_id)
            save_content(content)
        provider = element.get("provider")
        log("ORDER id=%d kind=%s count=%s%s" % (order_id, element.get("kind", ""), element.get("count", ""),
                                                "" if provider is None else " provider=" + provider))
        port = self.server.server_address[1]
        self.reply(200, "<order id=%s page=%s/>" % (
            quoteattr(str(order_id)), quoteattr("https://127.0.0.1:%d/order/%d" % (port, order_id))))

    def order_upload(self):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        if self.headers.get("X-WLB-Session", "") not in ("t-" + login for login in accounts()):
            log("ORDERUPLOAD no session")
            return self.reply(403, '<error code="10006">no session</error>')
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length) if length else b""
        order_id = int(query.get("order", ["-1"])[0] or -1)
        name = os.path.basename(query.get("name", [""])[0]) or "unnamed"
        log("ORDERUPLOAD order=%d name=%s size=%s bytes=%d" % (
            order_id, name, query.get("size", [""])[0], len(data)))
        with content_lock:
            if order_id not in load_content().get("orders", []):
                return self.reply(404, '<error code="10008">no such order</error>')
        folder = os.path.join(root, "orders", str(order_id))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        self.reply(200, "<ok/>")

    def music_upload(self):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        if self.headers.get("X-WLB-Session", "") not in ("t-" + login for login in accounts()):
            log("MUSICUPLOAD no session")
            return self.reply(403, '<error code="10006">no session</error>')
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length) if length else b""
        album_id = int(query.get("album", ["-1"])[0] or -1)
        name = os.path.basename(query.get("name", [""])[0]) or "unnamed"
        log("MUSICUPLOAD album=%d name=%s size=%s bytes=%d" % (album_id, name, query.get("size", [""])[0], len(data)))
        with content_lock:
            content = load_content()
            _, album = find_album(content, album_id)
            if album is None:
                return self.reply(404, '<error code="10008">no such album</error>')
            album["music"] = "upload:" + name
            save_content(content)
        folder = os.path.join(root, "uploads")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        self.reply(200, "<ok/>")

    def do_POST(self):
        path = self.path.split("?")[0]
        if path.endswith("/music/upload"):
            return self.music_upload()
        if path.endswith("/order/upload"):
            return self.order_upload()
        if path.endswith("/upload"):
            return self.upload(path)
        if path.endswith("/order/new"):
            length = int(self.headers.get("Content-Length") or 0)
            return self.new_order(path, self.rfile.read(length) if length else b"")
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        name = path.rsplit("/wlb", 1)[-1] if "/wlb" in path else path
        if name in CONTENT_PATHS:
            try:
                element = ET.fromstring(body)
            except ET.ParseError:
                log("POST %s malformed" % path)
                return self.reply(400, '<error code="10000">malformed</error>')
            return self.content_request(path, element)
        self._post(path, body)

    def _post(self, path, body):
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
        if path.endswith("/mediamanager"):
            try:
                token = ET.fromstring(body).get("token", "")
            except ET.ParseError:
                token = ""
            logins = [login for login in accounts() if "t-" + login == token]
            if not logins:
                return self.reply(403, '<error code="10006">no session</error>')
            port = self.server.server_address[1]
            return self.reply(200, "<page address=%s/>" % quoteattr("https://127.0.0.1:%d/~%s/manager" % (port, logins[0])))
        if path.endswith("/community"):
            try:
                element = ET.fromstring(body)
            except ET.ParseError:
                return self.reply(400, '<error code="10000">malformed</error>')
            log("COMMUNITY kind=%s session=%s text=%s" % (element.get("kind", ""), "yes" if element.get("token") else "no",
                                                        element.get("text", "")))
            if element.get("kind") == "4":
                port = self.server.server_address[1]
                return self.reply(200, "<page address=%s/>" % quoteattr("https://127.0.0.1:%d/knowledge" % port))
            return self.reply(200, "<ok/>")
        if path.endswith("/menu"):
            menu = os.path.join(root, "menu.xml")
            return self.reply(200, open(menu, encoding="utf-8").read() if os.path.isfile(menu) else "<menu/>")
        self.reply(404, '<error code="10000">unknown</error>')

    def do_GET(self):
        path = self.path.split("?")[0]
        if path.endswith("/news"):
            query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
            log("GET %s product=%s listing=%s" % (path, query.get("product", [""])[0], query.get("listing", [""])[0]))
            news = os.path.join(root, "news.xml")
            text = open(news, encoding="utf-8").read() if os.path.isfile(news) else "<news/>"
            if text.strip() == "stall":
                time.sleep(600)
                return
            return self.reply(200, text)
        if path.endswith("/loginpage"):
            # Asked by every account manager the tests make: no log line.
            page = os.path.join(root, "loginpage.xml")
            if os.path.isfile(page):
                text = open(page, encoding="utf-8").read()
                if text.strip() == "stall":
                    log("GET %s stalled" % path)
                    time.sleep(600)
                    return
                return self.reply(200, text)
            return self.reply(404, '<error code="10000">unknown</error>')
        log("GET %s" % path)
        if path.endswith("/resources"):
            resources = os.path.join(root, "resources.xml")
            return self.reply(200, open(resources, encoding="utf-8").read() if os.path.isfile(resources) else "<resources/>")
        if path.endswith("/printproviders"):
            providers = os.path.join(root, "printproviders.xml")
            return self.reply(200, open(providers, encoding="utf-8").read() if os.path.isfile(providers)
                              else "<printproviders/>")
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
