/*
 * Keeps a table of channels, each with an open stream and a nesting depth, and writes nested call
 * blocks into it. The constructor opens the channel's log if needed, writes the block's head and
 * raises the depth; Message indents by the current depth; the destructor lowers it and writes the
 * closing brace. They hold g_tableLock from lookup to write, and Write takes g_writeLock inside
 * it, so that order must be kept.
 */
#include "foundation/trace/CFunctionTrace.h"

#include <cstdarg>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "platform/base/Printf.h"
#include "platform/files/LogFileStream.h"
#include "platform/kernel/Time.h"

namespace {

struct TLogBlock {
  std::unique_ptr<platform::LogFileStream> file;
  int depth = 0;
};

// The channel table and its lock; the write lock keeps each line whole.
std::mutex g_tableLock;
std::mutex g_writeLock;
std::map<UINT, TLogBlock>& Channels() {
  static std::map<UINT, TLogBlock> channels;
  return channels;
}

// Four spaces a level: depth 2 gives eight. A negative depth would turn into a huge size, so the
// depth must not fall below 0.
std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 4, ' '); }

void Write(platform::LogFileStream& file, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_writeLock);
  file << text;
  // Flushed each time because the stream stays open between lines and would otherwise hold them
  // back.
  file.flush();
}

std::unique_ptr<platform::LogFileStream> OpenLog(LPCSTR logName) {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return nullptr;
  std::string folder = manager->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty()) return nullptr;
  auto file = std::make_unique<platform::LogFileStream>(folder + "\\" + logName + ".log", false);
  if (!file->IsOpen()) return nullptr;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  Write(*file, printf_format::Format("Logging started at %02d-%02d-%04d %02d:%02d:%02d\r\n"
                                     "================================================\r\n\r\n",
                                     now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute, now.wSecond));
  return file;
}

}  // namespace

CFunctionTrace::CFunctionTrace(UINT channel, LPCSTR logName, LPCSTR functionName, LPCSTR parameterText)
    : m_channel(channel) {
  if (!logName) return;
  std::lock_guard<std::mutex> lock(g_tableLock);
  // Creates an empty entry for a new channel; it is erased again when the log cannot be opened, so
  // the next trace retries.
  TLogBlock& block = Channels()[channel];
  if (!block.file) {
    block.file = OpenLog(logName);
    block.depth = 0;
    if (!block.file) {
      Channels().erase(channel);
      return;
    }
  }
  // Set once the file is open, so a trace that wrote no head writes no closing brace either.
  m_active = true;
  const std::string indent = Indent(block.depth);
  const char* name = functionName ? functionName : "";
  Write(*block.file, parameterText ? printf_format::Format("%sFUNCTION:\"%s\"\r\n%sPARAM:\"%s\"\r\n%s{\r\n",
                                                           indent.c_str(), name, indent.c_str(), parameterText,
                                                           indent.c_str())
                                   : printf_format::Format("%sFUNCTION:\"%s\"\r\n%s{\r\n", indent.c_str(), name,
                                                           indent.c_str()));
  ++block.depth;
  m_indent = Indent(block.depth).c_str();
}

CFunctionTrace::~CFunctionTrace() {
  if (!m_active) return;
  std::lock_guard<std::mutex> lock(g_tableLock);
  auto found = Channels().find(m_channel);
  // The logs were closed while this trace was open.
  if (found == Channels().end() || !found->second.file) return;
  TLogBlock& block = found->second;
  // A trace can outlive CloseAllTraceLogs and meet a reopened channel: with one newer trace at
  // depth 1, the old one's end lowers it to 0 and the newer one's end leaves it there.
  if (block.depth > 0) --block.depth;
  Write(*block.file, Indent(block.depth) + "}\r\n");
}

void CFunctionTrace::Message(CFunctionTrace* trace, LPCSTR format, ...) {
  if (!trace || !trace->m_active || !format) return;
  va_list args;
  va_start(args, format);
  // Formatted before the lock is taken, so long texts do not hold up other threads.
  const std::string text = printf_format::FormatV(format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(g_tableLock);
  auto found = Channels().find(trace->m_channel);
  if (found == Channels().end() || !found->second.file) return;
  Write(*found->second.file, Indent(found->second.depth) + text + "\r\n");
}

void CloseAllTraceLogs() {
  std::lock_guard<std::mutex> lock(g_tableLock);
  for (auto& [channel, block] : Channels())
    if (block.file) Write(*block.file, "\r\n==============\r\nEnd of Logging\r\n");
  // Destroys the streams; a trace still open finds no entry afterwards and ends silently, unless
  // its channel has been reopened.
  Channels().clear();
}
