#!/usr/bin/python3
"""A mail sink for the tests on 127.0.0.1: every message it accepts goes
into FOLDER as message-N.eml, every greeting is noted in FOLDER/greeted.
With "reject-rcpt" it refuses every recipient. It ends when FOLDER/stop
appears (or after two minutes).
Usage: smtp-sink.py FOLDER PORT [accept|reject-rcpt]"""
import os
import sys
import time

from aiosmtpd.controller import Controller

folder, port = sys.argv[1], int(sys.argv[2])
mode = sys.argv[3] if len(sys.argv) > 3 else "accept"


class Sink:
    count = 0

    async def handle_HELO(self, server, session, envelope, hostname):
        open(os.path.join(folder, "greeted"), "a").write(hostname + "\n")
        session.host_name = hostname
        return "250 sink"

    async def handle_RCPT(self, server, session, envelope, address, options):
        if mode == "reject-rcpt":
            return "550 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Sink.count += 1
        with open(os.path.join(folder, "message-%d.eml" % Sink.count), "wb") as out:
            out.write(envelope.original_content)
        return "250 kept"


controller = Controller(Sink(), hostname="127.0.0.1", port=port)
controller.start()
open(os.path.join(folder, "ready"), "w").write("ready\n")
deadline = time.time() + 120
while time.time() < deadline and not os.path.exists(os.path.join(folder, "stop")):
    time.sleep(0.05)
controller.stop()
