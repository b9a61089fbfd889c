// Test fixture only: starts the Python server as a child process.
#include "tests/foundation/mail/SmtpSink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is passed on so that the child inherits the
// environment, including the PATH used to find openssl.
extern char** environ;

namespace lumira::test {

namespace {

// The port is written to a temporary file and then renamed, so the reader sees either no file or
// the full number. Plain and TLS modes give up the probing socket and let the controller bind the
// same port; they announce it only after the controller has started. Silent mode keeps each
// accepted connection in a list, because a dropped Python socket would be closed and the client
// would see an end instead of silence.
const char kScript[] = R"PY(
import os, socket, ssl, subprocess, sys, time
mode, out, portfile = sys.argv[1], sys.argv[2], sys.argv[3]

def announce(port):
    with open(portfile + ".tmp", "w") as f:
        f.write(str(port))
    os.rename(portfile + ".tmp", portfile)

listener = socket.socket()
listener.bind(("127.0.0.1", 0))
port = listener.getsockname()[1]
if mode == "silent":
    listener.listen(5)
    announce(port)
    kept = []
    while True:
        connection, _ = listener.accept()
        kept.append(connection)
listener.close()

from aiosmtpd.controller import Controller

class Handler:
    async def handle_DATA(self, server, session, envelope):
        with open(out, "ab") as f:
            f.write(("FROM %s\nTO %s\nTLS %s\n" % (envelope.mail_from, ",".join(envelope.rcpt_tos),
                                                  session.ssl is not None)).encode())
            f.write(envelope.original_content)
            f.write(b"<<END>>\n")
        return "250 OK"

options = {}
if mode == "tls":
    cert, key = sys.argv[4], sys.argv[5]
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert, "-days", "1"],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    options["tls_context"] = context
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **options)
controller.start()
announce(port)
while True:
    time.sleep(1)
)PY";

}  // namespace

// Starts the server and waits until it has announced its port. Nothing is thrown on failure: port_
// stays 0 and Ready returns false.
SmtpSink::SmtpSink(const std::string& folder, Mode mode) {
  const std::string script = folder + "/sink.py";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the child starts.
  std::ofstream(script) << kScript;
  received_ = folder + "/received.txt";
  certificate_ = folder + "/cert.pem";
  const std::string portFile = folder + "/port";
  const std::string key = folder + "/key.pem";
  const char* modeName = mode == Mode::Silent ? "silent" : mode == Mode::StartTls ? "tls" : "plain";
  // The order must match the sys.argv indexes in the script. The last two are read in TLS mode
  // only.
  std::vector<std::string> args = {"/usr/bin/python3", script, modeName, received_, portFile, certificate_, key};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until posix_spawn has
  // returned. The list has to end with a null pointer.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The server's own complaints (a refused certificate) go to a file.
  const std::string log = folder + "/sink.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return;
  pid_ = pid;
  // Up to 300 tries with 50 ms between them, about 15 seconds in all. A file that is missing or
  // holds no number counts as 0 and leads to another try.
  for (int i = 0; i < 300 && port_ == 0; ++i) {
    std::ifstream in(portFile);
    if (!(in >> port_)) port_ = 0;
    if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

SmtpSink::~SmtpSink() {
  // Without a child pid_ is -1, and kill with -1 would signal every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waits for the child to end, so no zombie remains and the server no longer writes to the folder
  // when its owner removes it.
  waitpid(pid_, &status, 0);
}

std::string SmtpSink::Received() const {
  // Binary mode keeps the CRLFs as they arrived. Messages are appended, so the text covers the
  // whole life of the sink.
  std::ifstream in(received_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace lumira::test
