/*
 * Runs a Python HTTPS server as a child process and talks to it through one folder. The
 * constructor writes the script there, a certificate is made beside it, and the child reports its
 * port in a file. Answer() writes files under "www" that the child reads anew at each request, so
 * answers can be added or changed while it runs. The destructor ends the child.
 */
#include "tests/support/HttpsTestServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/WaitUntil.h"

extern char** environ;

namespace lumira::test {

namespace {

// Each request gets a thread of its own, so one held in "/silent" or "/stall" does not block the
// others. Those paths and "/slow" are matched before the files are looked at. Port 0 lets the
// kernel choose a free port, so servers running at once do not collide. The port is written to
// "port.tmp" and renamed, so whoever sees "port" finds the whole number in it.
constexpr char kServer[] = R"(import http.server, os, ssl, sys, threading, time
root = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        if self.path == '/silent':
            time.sleep(60)
            return
        if self.path == '/stall':
            # Takes or sends 10 KB, then nothing more.
            if self.command == 'POST':
                self.rfile.read(10000)
            else:
                self.send_response(200)
                self.send_header('Content-Length', '100000')
                self.end_headers()
                self.wfile.write(b'x' * 10000)
                self.wfile.flush()
            time.sleep(600)
            return
        if self.path == '/slow':
            # 50 KB at 10 KB a second.
            self.send_response(200)
            self.send_header('Content-Length', '50000')
            self.end_headers()
            for _ in range(50):
                self.wfile.write(b'y' * 1000)
                self.wfile.flush()
                time.sleep(0.1)
            return
        name = os.path.join(root, 'www', self.path.lstrip('/').replace('/', '_'))
        length = int(self.headers.get('Content-Length') or 0)
        if length:
            self.rfile.read(length)
        if not os.path.isfile(name):
            self.send_response(404); self.end_headers(); return
        status = 200
        if os.path.isfile(name + '.status'):
            status = int(open(name + '.status').read())
        body = open(name, 'rb').read()
        self.send_response(status)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    do_GET = answer
    do_POST = answer
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(root, 'cert.pem'), os.path.join(root, 'key.pem'))
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(root, 'port.tmp'), 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(root, 'port.tmp'), os.path.join(root, 'port'))
server.serve_forever()
)";

}  // namespace

int StartLocalHttpsServer(const TempDir& dir, const std::string& script, int& pid) {
  pid = 0;
  if (!HaveProgram("openssl") || !HaveProgram("python3")) return 0;
  int code = -1;
  // The address stands in subjectAltName as an IP entry because TLS clients match an address
  // against that, not against the common name.
  RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir.file("key.pem"), "-out", dir.file("cert.pem")},
             &code);
  if (code != 0) return 0;
  const std::string root = dir.path().string();
  std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                          const_cast<char*>(root.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "python3", nullptr, nullptr, argv.data(), environ) != 0) return 0;
  // Set before the wait: when the port does not appear in time the result is 0, but the caller
  // still has the pid to stop the child with.
  pid = child;
  const std::string portFile = dir.file("port");
  if (!WaitUntil([&] { return std::filesystem::exists(portFile); }, std::chrono::seconds(20))) return 0;
  return std::atoi(TempDir::read(portFile).c_str());
}

// Does nothing for pid 0, which StartLocalHttpsServer leaves when no child was started.
void StopLocalHttpsServer(int pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  // Collects the child's exit status, so that no zombie stays behind, and returns only when it has
  // ended.
  waitpid(pid, &status, 0);
}

// `pid_` is filled through the reference even if the port comes back as 0.
HttpsTestServer::HttpsTestServer() {
  std::filesystem::create_directories(dir_.path() / "www");
  port_ = StartLocalHttpsServer(dir_, dir_.write("server.py", kServer), pid_);
}

// The body runs before the members are destroyed, so the child has ended by the time `dir_` goes.
HttpsTestServer::~HttpsTestServer() { StopLocalHttpsServer(pid_); }

std::string HttpsTestServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

// Must name files as the script's handler does: leading slashes dropped, the others turned into
// "_". The path needs at least one character besides "/", since substr throws otherwise.
void HttpsTestServer::Answer(const std::string& path, const std::string& body, int status) {
  std::string name = path.substr(path.find_first_not_of('/'));
  for (char& c : name)
    if (c == '/') c = '_';
  dir_.write("www/" + name, body);
  dir_.write("www/" + name + ".status", std::to_string(status));
}

}  // namespace lumira::test
