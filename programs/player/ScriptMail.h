#pragma once
// Mail a presentation's script sends over SMTP, once the viewer agreed:
// the message in its plain or multipart form and the dialogue with the
// server, which reads every reply.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct MailJob {
  std::string server;  // host name or address; empty: nothing is sent
  unsigned port = 25;
  std::string helo;
  std::string from, to, subject, body;
  std::string attachmentName;  // empty: no attachment
  std::vector<BYTE> attachment;
};

// The message as it goes after DATA, before dot-stuffing.
std::string BuildMailMessage(const MailJob& job);
// 21020 when the server took the message, 21017 otherwise (no server,
// no connection, or any command refused).
int SendMailJob(const MailJob& job);
// The question the viewer answers before a mail goes: sender, recipient,
// server, the subject and the whole text, the attachment, and `quoted`,
// the files whose contents the text holds.
std::string MailQuestion(const MailJob& job, const std::vector<std::string>& quoted);
// The mail server settings of the player: the user's configuration file
// names the server, its port and the greeting's host name; none by default.
void ReadMailSettings(MailJob* job);
