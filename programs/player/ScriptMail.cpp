#include "programs/player/ScriptMail.h"

#include <cstdio>
#include <cstring>

#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/net/CSocket.h"
#include "platform/registry/Profile.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerText.h"

namespace {

constexpr size_t kReplyLimit = 64 * 1024;

std::string QuotedPrintable(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  size_t lineLength = 0;
  auto put = [&](const std::string& chunk) {
    if (lineLength + chunk.size() > 75) {
      out += "=\r\n";
      lineLength = 0;
    }
    out += chunk;
    lineLength += chunk.size();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\r\n";
      lineLength = 0;
      ++i;
    } else if (c == '\n') {
      out += "\r\n";
      lineLength = 0;
    } else if ((c == ' ' || c == '\t') && (i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n')) {
      put(std::string{'=', kHex[c >> 4], kHex[c & 15]});
    } else if (c == '=' || c < 32 || c > 126) {
      put(std::string{'=', kHex[c >> 4], kHex[c & 15]});
    } else {
      put(std::string(1, static_cast<char>(c)));
    }
  }
  return out;
}

// Every line that starts with a point gets a second one, so that a line
// holding only "." cannot end the message early.
std::string DotStuffed(const std::string& message) {
  std::string out;
  bool lineStart = true;
  for (char c : message) {
    if (lineStart && c == '.') out += '.';
    out += c;
    lineStart = c == '\n';
  }
  return out;
}

std::string NormalisedLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') out += "\r\n";
    else out += text[i];
  }
  return out;
}

std::string Angled(const std::string& address) {
  return !address.empty() && address.front() == '<' ? address : "<" + address + ">";
}

// The reply's code, from its last line (a line whose code is followed by
// a blank); 0 when the server closed or the reply did not fit.
int ReadReply(CSocket& socket) {
  std::string pending;
  for (;;) {
    size_t lineEnd = 0;
    while ((lineEnd = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, lineEnd);
      pending.erase(0, lineEnd + 1);
      if (line.size() >= 3 && (line.size() == 3 || line[3] != '-')) return std::atoi(line.substr(0, 3).c_str());
    }
    if (pending.size() > kReplyLimit) return 0;
    char buffer[1024];
    const int got = socket.Receive(buffer, sizeof buffer);
    if (got <= 0) return 0;
    pending.append(buffer, static_cast<size_t>(got));
  }
}

bool Command(CSocket& socket, const std::string& line, int wanted, int alsoWanted = 0) {
  if (socket.Send(line.data(), static_cast<int>(line.size())) == SOCKET_ERROR) return false;
  const int code = ReadReply(socket);
  return code == wanted || (alsoWanted != 0 && code == alsoWanted);
}

}  // namespace

std::string BuildMailMessage(const MailJob& job) {
  const std::string body = NormalisedLines(job.body);
  if (job.attachmentName.empty()) {
    return "From: " + job.from + "\r\nTo: " + job.to + "\r\nSubject: " + job.subject + "\r\n\r\n" + body + "\r\n";
  }
  std::string encoded;
  BYTE* text = nullptr;
  if (!job.attachment.empty() &&
      Base64Encode(job.attachment.data(), static_cast<DWORD>(job.attachment.size()), &text) == 0 && text != nullptr) {
    encoded.assign(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), BlockSize(text)));
    BlockFree(text);
  }
  const size_t cut = job.attachmentName.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? job.attachmentName : job.attachmentName.substr(cut + 1);
  return "MIME-Version: 1.0\r\nFrom: " + job.from + "\r\nTo: " + job.to + "\r\nSubject: " + job.subject +
         "\r\nX-Mailer: GLIMTALK\r\nContent-Type: multipart/mixed; boundary=x-boundary-1\r\n\r\n--x-boundary-1\r\n"
         "Content-type: text/plain; charset=ISO-8859-1\r\nContent-transfer-encoding: Quoted-printable\r\n\r\n" +
         QuotedPrintable(body) + "\r\n\r\n--x-boundary-1\r\nContent-type: application/octet-stream; Name=\"" + name +
         "\"\r\nContent-transfer-encoding: BASE64\r\n\r\n" + encoded + "\r\n\r\n--x-boundary-1--\r\n";
}

int SendMailJob(const MailJob& job) {
  if (job.server.empty()) return 21017;
  CSocket socket;
  if (!socket.Create() || !socket.Connect(job.server.c_str(), job.port)) return 21017;
  if (ReadReply(socket) != 220) return 21017;
  const std::string helo = job.helo.empty() ? "localhost" : job.helo;
  if (!Command(socket, "HELO " + helo + "\r\n", 250)) return 21017;
  if (!Command(socket, "MAIL FROM:" + Angled(job.from) + "\r\n", 250)) return 21017;
  if (!Command(socket, "RCPT TO:" + Angled(job.to) + "\r\n", 250, 251)) return 21017;
  if (!Command(socket, "DATA\r\n", 354)) return 21017;
  if (!Command(socket, DotStuffed(BuildMailMessage(job)) + ".\r\n", 250)) return 21017;
  Command(socket, "QUIT\r\n", 221);
  return 21020;
}

std::string MailQuestion(const MailJob& job, const std::vector<std::string>& quoted) {
  std::string question = "The presentation wants to send a mail from \"" + job.from + "\" to \"" + job.to + "\"";
  question += job.server.empty() ? ". No mail server is set." : " through " + job.server + ".";
  question += "\n\nSubject: " + job.subject + "\n\n" + job.body + "\n";
  for (const std::string& name : quoted) question += "\nThe message holds text read from your file \"" + name + "\".";
  if (!job.attachmentName.empty()) question += "\nThe file \"" + job.attachmentName + "\" goes with it as an attachment.";
  return question + "\n\nSend it?";
}

void ReadMailSettings(MailJob* job) {
  const std::string config = platform::SpecialLinuxFolder(CSIDL_APPDATA);
  if (config.empty()) return;
  const std::string file = platform::ToDrivePath(config + "/lumira/glimview.ini");
  char value[256] = {};
  GetPrivateProfileString("Mail", "Server", "", value, sizeof value, file.c_str());
  if (job->server.empty()) job->server = value;
  GetPrivateProfileString("Mail", "Helo", "", value, sizeof value, file.c_str());
  job->helo = value;
  const UINT port = GetPrivateProfileInt("Mail", "Port", 25, file.c_str());
  job->port = port > 0 && port < 65536 ? port : 25;
}
