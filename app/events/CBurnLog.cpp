/*
 * Routes the engine's messages either into an open log file or to a message box, with m_file as
 * the switch between the two. OpenBurnLog sets that pointer once the file is open, and the last
 * CloseBurnLog clears it again. The path must have been set before opening, as an empty one makes
 * the opening fail.
 */
#include "app/events/CBurnLog.h"

#include <cstdio>

#include "app/route/IMessageBoxRoute.h"
#include "platform/files/CFile.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"

namespace {

struct TypeText {
  const char* title;
  UINT icon;
};

// Fills text only for the four known types; on false it stays untouched.
bool TextOf(int type, TypeText& text) {
  switch (type) {
    case CBurnLog::kHint: text = {"Hint", MB_ICONINFORMATION}; return true;
    case CBurnLog::kWarning: text = {"Warning", MB_ICONWARNING}; return true;
    case CBurnLog::kError: text = {"Error", MB_ICONERROR}; return true;
    case CBurnLog::kFatal: text = {"FATAL ERROR", MB_ICONERROR}; return true;
    default: return false;
  }
}

}  // namespace

CBurnLog::CBurnLog() = default;

CBurnLog::~CBurnLog() = default;

// Needs an open m_file, which both callers make sure of.
void CBurnLog::Write(const std::string& text) {
  try {
    m_file->Write(text.data(), static_cast<UINT>(text.size()));
    m_file->Flush();
  } catch (...) {
    // A full disk loses log lines, never the writing itself.
  }
}

bool CBurnLog::OpenBurnLog(const char* file) {
  if (m_file) return true;
  auto log = std::make_unique<CFile>();
  if (m_path.empty() || !log->Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
    return false;
  // Stored only after a successful open, so a failed attempt leaves messages going to the box.
  m_file = std::move(log);
  m_openCount = 1;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char head[512];
  std::snprintf(head, sizeof head,
                "##############################################################\r\n"
                "Date %d.%d.%d, Time %d:%d:%d, File %s:\r\nStarting to record CDs\r\n",
                now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute, now.wSecond, file ? file : "");
  Write(head);
  return true;
}

bool CBurnLog::CloseBurnLog(bool force) {
  if (!m_file) return false;
  m_openCount = force ? 0 : m_openCount - 1;
  if (m_openCount <= 0) {
    try {
      // Close may throw; Abort then gives the file up, and the pointer is cleared either way.
      m_file->Close();
    } catch (...) {
      m_file->Abort();
    }
    m_file.reset();
    m_openCount = 0;
  }
  return true;
}

int CBurnLog::OnBurnEngineMessage(int type, const char* text) {
  TypeText kind{};
  if (!TextOf(type, kind)) return 1;
  const std::string body = text ? text : "";
  if (m_file) {
    // A hint gets a blank line instead of a title, a warning the line "Warning:".
    Write(type == kHint ? std::string("\r\n") : std::string(kind.title).substr(0, 29) + ":\r\n");
    Write(body + "\r\n");
    return 1;
  }
  ShowRoutedMessageBox((std::string(kind.title) + ": " + body).c_str(), MB_OK | MB_TASKMODAL | kind.icon);
  return 1;
}
