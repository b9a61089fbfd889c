// The built-in commands and functions of the script language, its
// predefined constants and its error texts.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <thread>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShellExecute.h"
#include "platform/files/SpecialFolders.h"
#include "platform/media/Mci.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/ScriptInternals.h"
#include "programs/player/ScriptLexer.h"
#include "programs/player/ScriptMail.h"
#include "programs/player/ScriptPlaces.h"
#include "programs/player/TextRoutines.h"

namespace script {
namespace {

constexpr UINT kChooseAnother = 1125;
// Pages with either of these bits in entry attribute 4 are passed over by ShowNextPage and
// ShowPreviousPage. They can still be shown by name, or as the first or last page.
constexpr int kPageSkipFlags = 0x3;
constexpr size_t kMciErrorTextLimit = 4096;
constexpr size_t kLineFileLimit = 16u << 20;
// One byte less than the buffers handed to GetPrivateProfileString, which needs the last one for
// its terminator.
constexpr size_t kResultLimit = kScriptTextLimit - 1;

// May be null, as when the player runs off screen, so callers that need a window test the result.
HWND Window(Run& run) { return run.player->presentationWindow.load(); }

// ---- pages -------------------------------------------------------------

std::vector<std::pair<std::string, LONG>> Directory(Player* player) {
  std::vector<std::pair<std::string, LONG>> pages;
  const BYTE* directory = player->pageDirectory();
  const DWORD count = CountRecords(directory);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* entry = directory + RecordOffset(directory, i);
    // Pairs each page name with its flags. The order is that of the directory, which is what next,
    // previous, first and last go by.
    pages.emplace_back(BlobText(GetRecordAttr(entry, 1, kKindPageEntry)), GetRecordAttrInt(entry, 4, kKindPageEntry, 0));
  }
  return pages;
}

// Gives -1 when the target page is not in the directory. StepPage then starts before the first
// page: a step forward reaches index 0, a step back fails.
int CurrentIndex(Player* player, const std::vector<std::pair<std::string, LONG>>& pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].first == player->targetPageName) return static_cast<int>(i);
  }
  return -1;
}

// While a page's objects are made or destroyed their lists must stay as
// they are.
bool PagesFixed(Run& run) { return run.context->buildingRuns > 0; }

// Shows a page by name, with the transition kind at argument kindAt and its speed, 5 when absent,
// right after it. The arguments are checked before the target changes, so a bad kind leaves the
// current page alone.
int ShowNamed(Run& run, const std::string& name, const Arguments& a, size_t kindAt) {
  if (PagesFixed(run)) return 21006;
  const int kind = a.Int(kindAt, 0);
  const LONG speed = a.Has(kindAt + 1) ? a.Int(kindAt + 1) : 5;
  if (kind < 0 || kind > 17) return 21007;
  SetTargetPage(run.player, name.c_str());
  if (ShowCurrentPage(run.player, kind, speed) != 1) {
    // The target was already changed above, so a failed display steps back from it.
    GoBack(run.player);
    return 21006;
  }
  return 0;
}

// Goes in one direction until a page without skip flags turns up. It does not wrap round: with the
// pages A, B (flag 1) and C, a step forward from A lands on C, and another one from C returns
// 21006.
int StepPage(Run& run, const Arguments& a, int direction) {
  const auto pages = Directory(run.player);
  int at = CurrentIndex(run.player, pages);
  for (;;) {
    at += direction;
    if (at < 0 || at >= static_cast<int>(pages.size())) return 21006;
    if ((pages[static_cast<size_t>(at)].second & kPageSkipFlags) == 0) break;
  }
  return ShowNamed(run, pages[static_cast<size_t>(at)].first, a, 0);
}

// Like the other built-ins it returns 0, an error number or a suspend code. Commands have no
// result, so the last parameter stays unnamed here; functions write theirs through it.
int ShowNextPage(Run& run, const Arguments& a, ScriptValue*) { return StepPage(run, a, 1); }
int ShowPreviousPage(Run& run, const Arguments& a, ScriptValue*) { return StepPage(run, a, -1); }
int ShowFormerPage(Run& run, const Arguments& a, ScriptValue*) {
  if (PagesFixed(run)) return 21006;
  // Having no former page is not an error; the script simply goes on.
  if (GoBack(run.player) != S_OK) return 0;
  const int kind = a.Int(0, 0);
  // Unlike ShowNamed, a kind outside 0 to 17 falls back to 0 here, because GoBack has already
  // changed the target.
  ShowCurrentPage(run.player, kind >= 0 && kind <= 17 ? kind : 0, a.Has(1) ? a.Int(1) : 5);
  return 0;
}
// Takes the end entry as it is, without looking at the skip flags that StepPage honours.
int ShowEndPage(Run& run, const Arguments& a, bool last) {
  const auto pages = Directory(run.player);
  if (pages.empty()) return 21006;
  return ShowNamed(run, last ? pages.back().first : pages.front().first, a, 0);
}
int ShowFirstPage(Run& run, const Arguments& a, ScriptValue*) { return ShowEndPage(run, a, false); }
int ShowLastPage(Run& run, const Arguments& a, ScriptValue*) { return ShowEndPage(run, a, true); }
int ShowPage(Run& run, const Arguments& a, ScriptValue*) {
  if (a.Has(1) && (a.Int(1) < 0 || a.Int(1) > 17)) return 21007;
  // Without a name the current target page is shown again, with the kind and speed still taken
  // from arguments 1 and 2.
  if (!a.Has(0)) {
    if (PagesFixed(run)) return 21006;
    ShowCurrentPage(run.player, a.Int(1, 0), a.Has(2) ? a.Int(2) : 5);
    return 0;
  }
  return ShowNamed(run, a.Text(0), a, 1);
}

int SetDefaultFont(Run& run, const Arguments& a, ScriptValue*) {
  FrameSurface* surface = run.player->surface.get();
  if (surface == nullptr) return 0;
  if (a.Has(0) && !a.Text(0).empty()) {
    // The name goes in as an argument of "%s", so a percent sign in it is plain text, and snprintf
    // cuts it to the field's size with a terminator.
    std::snprintf(surface->defaultFontFace, sizeof surface->defaultFontFace, "%s", a.Text(0).c_str());
  }
  if (a.Has(1) && a.Int(1) > 0) surface->defaultFontSize = a.Int(1);
  return 0;
}

// Shared by both overlay layers. Overlays are refused while page objects are made or destroyed,
// for the same reason page changes are.
int AddOverlay(Run& run, const Arguments& a, bool foreground) {
  if (!a.Has(0) || a.Text(0).empty() || PagesFixed(run)) return 21242;
  return AddGlobalOverlayPage(run.player, a.Text(0).c_str(), foreground) == S_OK ? 0 : 21242;
}
int AddForeground(Run& run, const Arguments& a, ScriptValue*) { return AddOverlay(run, a, true); }
int AddBackground(Run& run, const Arguments& a, ScriptValue*) { return AddOverlay(run, a, false); }
int RemoveOverlay(Run& run, const Arguments& a, bool foreground) {
  if (!a.Has(0) || a.Text(0).empty() || PagesFixed(run)) return 21243;
  RemoveGlobalOverlayPage(run.player, a.Text(0).c_str(), foreground);
  return 0;
}
int RemoveForeground(Run& run, const Arguments& a, ScriptValue*) { return RemoveOverlay(run, a, true); }
int RemoveBackground(Run& run, const Arguments& a, ScriptValue*) { return RemoveOverlay(run, a, false); }

// Held until the page transitions running now have ended.
int WaitAnimation(Run& run, const Arguments&, ScriptValue*) {
  // Hands back a suspend code instead of blocking here.
  return run.player->runningTransitions > 0 ? kSuspendWait : 0;
}

// ---- the window ----------------------------------------------------------

int Exit(Run& run, const Arguments&, ScriptValue*) {
  if (Window(run) != nullptr) QuitCommand(run.player, Window(run));
  return 0;
}

int LoadDialog(Run& run, const Arguments&, ScriptValue*) {
  // Posted, not sent, so the command returns at once and the message is handled later from the
  // window's queue.
  if (Window(run) != nullptr) PostMessage(Window(run), kChooseAnother, 0, 0);
  return 0;
}

int DisplayText(Run& run, const std::string& text, const Arguments& a) {
  const std::string title = a.Has(1) ? a.Text(1) : "Ausgabefenster";
  run.context->host->Show(run.player, title, text);
  return 0;
}
int DisplayValue(Run& run, const Arguments& a, ScriptValue*) { return DisplayText(run, std::to_string(a.Int(0, 0)), a); }
int DisplayString(Run& run, const Arguments& a, ScriptValue*) { return DisplayText(run, a.Text(0), a); }

// A missing coordinate keeps its present value: with one argument only the left edge changes.
// SWP_NOSIZE makes the zero width and height count for nothing.
int MoveWin(Run& run, const Arguments& a, ScriptValue*) {
  RECT rect{};
  HWND window = Window(run);
  if (window == nullptr || !GetWindowRect(window, &rect)) return 0;
  SetWindowPos(window, nullptr, a.Int(0, rect.left), a.Int(1, rect.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return 0;
}
// The counterpart of MoveWin: a missing width or height is taken from the current rectangle, and
// SWP_NOMOVE makes the zero position count for nothing.
int SizeWin(Run& run, const Arguments& a, ScriptValue*) {
  RECT rect{};
  HWND window = Window(run);
  if (window == nullptr || !GetWindowRect(window, &rect)) return 0;
  SetWindowPos(window, nullptr, 0, 0, a.Int(0, rect.right - rect.left), a.Int(1, rect.bottom - rect.top),
               SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}
// Climbs to the outermost parent first, so that the whole frame is maximized or minimized and not
// a window embedded in it.
int ShowTop(Run& run, int how) {
  HWND window = Window(run);
  if (window == nullptr) return 0;
  while (HWND parent = GetParent(window)) window = parent;
  ShowWindow(window, how);
  return 0;
}
int Maximize(Run& run, const Arguments&, ScriptValue*) { return ShowTop(run, SW_SHOWMAXIMIZED); }
int Minimize(Run& run, const Arguments&, ScriptValue*) { return ShowTop(run, SW_SHOWMINIMIZED); }
int Restore(Run& run, const Arguments&, ScriptValue*) { return ShowTop(run, SW_SHOWNORMAL); }

int SetCursorShape(Run& run, const Arguments& a, ScriptValue*) {
  if (!a.Has(0) || a.Int(0) < 0 || a.Int(0) > 4) return 21004;
  run.player->cursorKind = a.Int(0);
  if (HWND window = Window(run)) {
    // Sends the message a mouse move would cause, so the new shape appears without waiting for the
    // mouse.
    SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
  return 0;
}
int SetCursorPosition(Run& run, const Arguments& a, ScriptValue*) {
  POINT point{a.Int(0, 0), a.Int(1, 0)};
  if (HWND window = Window(run)) {
    // The script gives positions inside the window, while SetCursorPos wants screen coordinates.
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
  }
  return 0;
}

// ---- files, programs and settings ----------------------------------------

int Execute(Run& run, const Arguments& a, ScriptValue*) {
  if (!a.Has(0) || a.Text(0).empty()) return 21002;
  // A screensaver runs unattended: nothing it carries may start a program.
  if (run.context->screensaver) return 21003;
  const std::string file = ResolveFileName(run.player, a.Text(0).c_str());
  const char* verb = a.Has(1) ? a.Text(1).c_str() : nullptr;
  // The viewer is asked about the very command that will start, and only
  // when one will: the desktop opens the file, and the arguments are not
  // passed on.
  const std::string command = ShellExecuteCommand(verb, file.c_str());
  if (command.empty()) return 21003;
  if (!AskViewer(run, "The presentation wants to run this command:\n\n" + command + "\n\nAllow it?")) return 0;
  const HINSTANCE started = ShellExecute(Window(run), verb, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute reports success with a value above 32 and errors with smaller ones.
  if (reinterpret_cast<intptr_t>(started) > 32) return 0;
  if (a.Has(3)) {
    const LONG_PTR arguments[2] = {reinterpret_cast<LONG_PTR>(a.Text(3).c_str()),
                                   reinterpret_cast<LONG_PTR>(file.c_str())};
    ShowPlayerMessage(run.player, 20001, 21014, 2, arguments);
    return 0;
  }
  return 21003;
}

// Appends the text to a file, or starts the file anew when argument 2 is not 0. Without a text
// nothing is opened or created.
int LogFile(Run& run, const Arguments& a, ScriptValue*) {
  if (!a.Has(0) || a.Text(0).empty()) return 21012;
  if (!a.Has(1)) return 0;
  const std::string path = WritablePlace(run, a.Text(0));
  if (path.empty()) return kWriteRefused;
  const bool overwrite = a.Has(2) && a.Int(2) != 0;
  HANDLE file = nullptr;
  if (FileOpen(path.c_str(), overwrite ? kFileCreate : kFileOpenOrCreate, &file) != 0) return 21010;
  const std::string& text = a.Text(1);
  DWORD written = 0;
  // The seek puts new text after what is there. A short write counts as a failure too, and the
  // file is closed whichever step failed.
  const bool wrote = FileSeek(file, 0, FILE_END) == 0 &&
                     FileWrite(file, text.data(), static_cast<DWORD>(text.size()), &written) == 0 &&
                     written == text.size();
  FileClose(&file);
  return wrote ? 0 : 21011;
}

// 0 with the file's first `limit` bytes, kOutsideRefused, or 1 when the
// file cannot be read.
int ReadPlace(Run& run, const std::string& name, size_t limit, std::string* bytes);

// Handles are slot numbers plus one, so 1 means files[0]. Releasing empties the slot but keeps the
// vector's length, so the other handles stay valid and InitLineFile can use the slot again.
int ReleaseLineFile(Run& run, const Arguments& a, ScriptValue*) {
  if (!a.Has(0)) return 21121;
  auto& files = run.context->lineFiles;
  const int32_t handle = a.Int(0);
  if (handle < 1 || static_cast<size_t>(handle) > files.size() || !files[static_cast<size_t>(handle) - 1]) return 21122;
  files[static_cast<size_t>(handle) - 1].reset();
  return 0;
}

int Pause(Run& run, const Arguments& a, ScriptValue*) {
  if (!a.Has(0) || a.Int(0) < 0) return 21000;
  // The time has to be stored before the suspend code is returned, since the code itself carries
  // no duration.
  run.pauseMilliseconds = a.Int(0);
  return kSuspendPause;
}

int NoEffect(Run&, const Arguments&, ScriptValue*) { return 0; }

// The name must stand as an ini key by itself.
bool FitsKey(const std::string& name) {
  return name.find_first_of("=[]\r\n;") == std::string::npos && name.front() != ' ' && name.back() != ' ';
}

// Keeps a value under its name in the player's data file: strings in the section "Values", other
// types as a record in "Binary". A name lives in one section at a time, so each write removes the
// entry in the other.
int SetRegData(Run& run, const Arguments& a, ScriptValue*) {
  if (!a.Has(0) || a.Text(0).empty()) return 21018;
  if (!a.Has(1)) return 0;
  const std::string file = ScriptDataFile(run.player);
  if (file.empty() || !FitsKey(a.Text(0))) return 21019;
  const ScriptValue& value = a.values[1];
  const char* key = a.Text(0).c_str();
  if (value.type == kValueString) {
    // A line end inside the value would begin a new line of the ini file.
    if (value.text.find_first_of("\r\n") != std::string::npos) return 21019;
    if (!WritePrivateProfileString("Values", key, value.text.c_str(), file.c_str())) return 21019;
    // GetRegData looks in "Binary" first, so an old record left there would hide this string. It
    // is removed after the write has succeeded, so a failed write keeps the old value.
    WritePrivateProfileString("Binary", key, nullptr, file.c_str());
    return 0;
  }
  // The 16-byte value record: its type code, then its 12-byte payload.
  BYTE record[16] = {};
  const uint32_t type = static_cast<uint32_t>(value.type);
  std::memcpy(record, &type, 4);
  // The payload is 4 bytes for an integer, 10 for a float and 8 for the count of the remaining
  // types. GetRegData must read the same sizes from the same offset.
  if (value.type == kValueInt) std::memcpy(record + 4, &value.number, 4);
  else if (value.type == kValueFloat) std::memcpy(record + 4, &value.real, 10);
  else std::memcpy(record + 4, &value.count, 8);
  if (!WritePrivateProfileStruct("Binary", key, record, sizeof record, file.c_str())) return 21019;
  WritePrivateProfileString("Values", key, nullptr, file.c_str());
  return 0;
}

// Builds the dotted address from four numbers. A part that is missing or outside 0 to 255 counts
// as 0, so 300 does not cause an error.
int SetSmtpServer(Run& run, const Arguments& a, ScriptValue*) {
  std::string address;
  for (size_t i = 0; i < 4; ++i) {
    const int32_t part = a.Has(i) && a.Int(i) >= 0 && a.Int(i) <= 255 ? a.Int(i) : 0;
    address += (i > 0 ? "." : "") + std::to_string(part);
  }
  run.context->smtpServer = address;
  return 0;
}

bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

// Sender, recipient, subject and body are required, the attachment is optional. A viewer's refusal
// returns 0, and the outcome of sending is shown or posted, not returned to the script.
int SendMail(Run& run, const Arguments& a, ScriptValue*) {
  for (size_t i = 0; i < 4; ++i) {
    if (!a.Has(i)) return 21015;
  }
  // Header fields of one line each: a script cannot add headers of its own.
  if (!OneLine(a.Text(0)) || !OneLine(a.Text(1)) || !OneLine(a.Text(2)) || !OneLine(a.Text(4))) return 21015;
  MailJob job;
  job.server = run.context->smtpServer;
  ReadMailSettings(&job);
  job.from = a.Text(0);
  job.to = a.Text(1);
  job.subject = a.Text(2);
  job.body = a.Text(3);
  if (a.Has(4) && !a.Text(4).empty()) {
    std::string bytes;
    const int read = ReadPlace(run, a.Text(4), kLineFileLimit, &bytes);
    // A file outside the permitted places stops the mail. One that merely cannot be read does not:
    // the mail then goes without an attachment.
    if (read == kOutsideRefused) return read;
    if (read == 0) {
      job.attachmentName = a.Text(4);
      job.attachment.assign(bytes.begin(), bytes.end());
    }
  }
  // Nothing connects before the viewer agrees, and they agree to what
  // goes: where, the whole text, and which of their files it carries.
  if (!AskViewer(run, MailQuestion(job, run.context->readTrail.QuotedIn(job.subject + "\n" + job.body)))) return 0;
  if (job.server.empty()) {
    run.context->host->Show(run.player, "Glimview Information:", ScriptErrorText(21017));
    return 0;
  }
  HWND window = Window(run);
  if (window == nullptr) {
    // Off screen nothing waits for a message: the mail goes before the
    // script goes on.
    int result = 0;
    // Captures by reference, which holds because join waits here until the thread has ended.
    std::thread([&] { result = SendMailJob(job); }).join();
    run.context->host->Show(run.player, "Glimview Information:", ScriptErrorText(result));
    return 0;
  }
  // The thread outlives this call, so it owns the job and has its own copy of the window handle; a
  // reference to a local or to run would dangle. The result reaches the window as a message.
  std::thread([job = std::move(job), window] { PostMessage(window, kMailSentMessage, SendMailJob(job), 0); }).detach();
  return 0;
}

// The permitted path is worked out before anything is written. Whether the write itself succeeds
// is not reported to the script.
int SetIniString(Run& run, const Arguments& a, ScriptValue*) {
  for (size_t i = 0; i < 4; ++i) {
    if (!a.Has(i)) return 21127;
  }
  const std::string path = WritablePlace(run, a.Text(0));
  if (path.empty()) return kWriteRefused;
  WritePrivateProfileString(a.Text(1).c_str(), a.Text(2).c_str(), a.Text(3).c_str(), path.c_str());
  return 0;
}

// ---- functions -----------------------------------------------------------

// A byte of 0x80 or above starts a two-byte character.
size_t CharacterBytes(const std::string& text, size_t at) {
  return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}
// Counts characters, not bytes: the three bytes 0x83 0x41 0x42 are two characters, since the first
// takes the second with it.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) ++count;
  return count;
}

// Shortens a result to what the script language can hold. The limit is in bytes.
ScriptValue Cut(std::string text) {
  if (text.size() > kResultLimit) text.resize(kResultLimit);
  return ScriptValue::String(std::move(text));
}

int Cint(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21102;
  ScriptValue v = a.values[0];
  // Marks the value as a string, so that ConvertValue parses the text. The result is left alone
  // when the text is no number.
  v.type = kValueString;
  if (const int status = ConvertValue(&v, kValueInt)) return status;
  *r = v;
  return 0;
}
int Cstr(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21103;
  *r = ScriptValue::String(std::to_string(a.Int(0)));
  return 0;
}
int Cfloat(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21128;
  const std::string& text = a.Text(0);
  const RawToken token = ReadRawToken(text, 0);
  if (token.code != kTokInt && token.code != kTokFloat) return 21129;
  // After the number the text must end: "3.5" passes, "3.5 x" gives 21129.
  if (ReadRawToken(text, token.end).code != kTokEndOfText) return 21129;
  *r = ScriptValue::Float(token.code == kTokInt ? token.number : token.real);
  return 0;
}
int Chr(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21100;
  // 0 passes this test and gives an empty string, not a string holding a null.
  if (a.Int(0) < 0 || a.Int(0) > 127) return 21101;
  *r = ScriptValue::String(a.Int(0) == 0 ? std::string() : std::string(1, static_cast<char>(a.Int(0))));
  return 0;
}
int Asc(Run&, const Arguments& a, ScriptValue* r) {
  // Gives the first byte, made unsigned so that bytes from 0x80 up come out as 128 to 255 and not
  // as negative numbers.
  if (!a.Has(0)) return 21123;
  *r = ScriptValue::Int(a.Text(0).empty() ? 0 : static_cast<unsigned char>(a.Text(0)[0]));
  return 0;
}
int Rnd(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21108;
  const int32_t n = a.Int(0);
  if (n == 0) {
    *r = ScriptValue::Int(0);
    return 0;
  }
  // The sign is ignored: -5 gives the range 5, and the result is 1 + RandomBelow(5). Subtracting
  // from 0u avoids the signed overflow that -n has for the smallest integer.
  const uint32_t range = n > 0 ? static_cast<uint32_t>(n) : 0u - static_cast<uint32_t>(n);
  *r = ScriptValue::Int(static_cast<int32_t>(1 + RandomBelow(range)));
  return 0;
}
int Strlen(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21112;
  *r = ScriptValue::Int(static_cast<int32_t>(CharacterCount(a.Text(0))));
  return 0;
}
// The first n characters. A negative n gives the whole text, a missing one counts as 0 and gives
// an empty string.
int Left(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21106;
  const std::string& text = a.Text(0);
  const int32_t n = a.Int(1, 0);
  if (n < 0) {
    *r = Cut(text);
    return 0;
  }
  size_t at = 0;
  // Moves by whole characters, so a two-byte character is not split. Stopping at the end of the
  // text makes a large n harmless.
  for (int32_t i = 0; i < n && at < text.size(); ++i) at += CharacterBytes(text, at);
  *r = Cut(text.substr(0, at));
  return 0;
}
// The last n characters, found by stepping back from the end: for "abc" and 2, at goes from 3 to 2
// to 1 and "bc" is left. A negative n, or one larger than the text, gives the whole text.
int Right(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21107;
  const std::string& text = a.Text(0);
  const int32_t n = a.Int(1, 0);
  size_t at = text.size();
  bool whole = n < 0;
  for (int32_t i = 0; i < n && !whole; ++i) {
    if (at == 0) {
      whole = true;
      break;
    }
    at -= at >= 2 && static_cast<unsigned char>(text[at - 2]) >= 0x80 ? 2 : 1;
  }
  *r = Cut(whole ? text : text.substr(at));
  return 0;
}
// The 1-based character position of the first match, 0 when none.
int Instr(Run&, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0) || !a.Has(1)) return 21111;
  // The search yields a byte offset, which is turned into a character position by counting what
  // stands before it: "c" in "abc" is found at 2 and gives 3. An empty search text is found at 0
  // and gives 1.
  const size_t found = a.Text(0).find(a.Text(1));
  *r = ScriptValue::Int(found == std::string::npos ? 0
                                                   : static_cast<int32_t>(CharacterCount(a.Text(0).substr(0, found)) + 1));
  return 0;
}
// Leaves bytes of 0x80 and above as they are. The cast to unsigned keeps the argument in the range
// that tolower and toupper are defined for.
int Case(const Arguments& a, ScriptValue* r, int (*change)(int)) {
  std::string text = a.Text(0);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  }
  *r = ScriptValue::String(std::move(text));
  return 0;
}
int Lcase(Run&, const Arguments& a, ScriptValue* r) { return Case(a, r, [](int c) { return std::tolower(c); }); }
int Ucase(Run&, const Arguments& a, ScriptValue* r) { return Case(a, r, [](int c) { return std::toupper(c); }); }
// Packs the parts into one number, the first argument ending up highest: rgb(255, 128, 0) is
// 0xFF8000, or 16744448. With four parts, a first one of 128 or more sets the top bit and the
// script sees a negative integer.
int Colour(const Arguments& a, ScriptValue* r, size_t parts) {
  uint32_t value = 0;
  for (size_t i = 0; i < parts; ++i) {
    if (!a.Has(i)) return 21105;
    if (a.Int(i) < 0 || a.Int(i) > 255) return 21104;
    value = value << 8 | static_cast<uint32_t>(a.Int(i));
  }
  *r = ScriptValue::Int(static_cast<int32_t>(value));
  return 0;
}
int Argb(Run&, const Arguments& a, ScriptValue* r) { return Colour(a, r, 4); }
int Rgb(Run&, const Arguments& a, ScriptValue* r) { return Colour(a, r, 3); }
// Relative to the window's client area, or to the screen when there is no window.
POINT MouseInWindow(Run& run) {
  POINT point{};
  GetCursorPos(&point);
  if (HWND window = Window(run)) ScreenToClient(window, &point);
  return point;
}
int MouseX(Run& run, const Arguments&, ScriptValue* r) {
  *r = ScriptValue::Int(MouseInWindow(run).x);
  return 0;
}
int MouseY(Run& run, const Arguments&, ScriptValue* r) {
  *r = ScriptValue::Int(MouseInWindow(run).y);
  return 0;
}
// 0 and 1 ask for the screen's width and height, 2 to 5 for the window's left, top, right and
// bottom in screen coordinates: 4 reads parts[2], the right edge. Without a window those four are
// 0.
int SystemInfo(Run& run, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0) || a.Int(0) < 0 || a.Int(0) > 5) return 21113;
  if (a.Int(0) < 2) {
    *r = ScriptValue::Int(GetSystemMetrics(a.Int(0) == 0 ? SM_CXSCREEN : SM_CYSCREEN));
    return 0;
  }
  RECT rect{};
  if (HWND window = Window(run)) GetWindowRect(window, &rect);
  const LONG parts[4] = {rect.left, rect.top, rect.right, rect.bottom};
  *r = ScriptValue::Int(parts[a.Int(0) - 2]);
  return 0;
}
// A failed query gives an empty name, not an error.
int SystemNameOf(int kind, ScriptValue* r) {
  char name[256] = {};
  if (GetSystemName(kind, name, sizeof name) != 0) name[0] = '\0';
  *r = ScriptValue::String(name);
  return 0;
}
int UserName(Run&, const Arguments&, ScriptValue* r) { return SystemNameOf(kSystemUserName, r); }
int ComputerName(Run&, const Arguments&, ScriptValue* r) { return SystemNameOf(kSystemComputerName, r); }

// The common way to a file's contents for LoadString, InitLineFile and mail attachments. A longer
// file is cut at the limit, not refused.
int ReadPlace(Run& run, const std::string& name, size_t limit, std::string* bytes) {
  bytes->clear();
  const std::string path = ReadablePlace(run, name);
  if (path.empty()) return kOutsideRefused;
  HANDLE file = nullptr;
  if (FileOpen(path.c_str(), kFileRead, &file) != 0) return 1;
  bytes->assign(limit, '\0');
  DWORD got = 0;
  const bool read = FileRead(file, bytes->data(), static_cast<DWORD>(limit), &got) == 0;
  FileClose(&file);
  // Cuts the buffer back to the bytes that really came, so no filler reaches the script.
  bytes->resize(read ? got : 0);
  if (!read) return 1;
  // Remembers what was read and from where, so that SendMail can tell the viewer when a mail
  // quotes it.
  run.context->readTrail.Note(ShownPath(path), *bytes);
  return 0;
}

int LoadStringFile(Run& run, const Arguments& a, ScriptValue* r) {
  std::string text;
  // Only a refused place is reported as an error; a missing name or an unreadable file gives an
  // empty string and 0.
  if (a.Has(0) && !a.Text(0).empty() && ReadPlace(run, a.Text(0), kResultLimit, &text) == kOutsideRefused) {
    *r = ScriptValue::String("");
    return kOutsideRefused;
  }
  // Ends the text at its first null byte, if there is one.
  text.resize(strnlen(text.c_str(), text.size()));
  *r = ScriptValue::String(std::move(text));
  return 0;
}
int StrCompare(const Arguments& a, ScriptValue* r, int missing, bool ignoreCase) {
  if (!a.Has(0) || !a.Has(1)) return missing;
  // strcmp promises no more than a sign, so the result is brought to -1, 0 or 1, which scripts can
  // compare with.
  const int c = ignoreCase ? strcasecmp(a.Text(0).c_str(), a.Text(1).c_str()) : std::strcmp(a.Text(0).c_str(), a.Text(1).c_str());
  *r = ScriptValue::Int(c < 0 ? -1 : c > 0 ? 1 : 0);
  return 0;
}
int Strcmpi(Run&, const Arguments& a, ScriptValue* r) { return StrCompare(a, r, 21109, true); }
int Strcmp(Run&, const Arguments& a, ScriptValue* r) { return StrCompare(a, r, 21110, false); }

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
// The offset turns the C library's counting into the calendar's: tm_mon starts at 0 for January,
// so Month adds 1, and tm_year counts from 1900.
int TimeField(ScriptValue* r, int std::tm::*field, int offset) {
  const std::tm now = LocalNow();
  *r = ScriptValue::Int(now.*field + offset);
  return 0;
}
int Day(Run&, const Arguments&, ScriptValue* r) { return TimeField(r, &std::tm::tm_mday, 0); }
int Month(Run&, const Arguments&, ScriptValue* r) { return TimeField(r, &std::tm::tm_mon, 1); }
int Year(Run&, const Arguments&, ScriptValue* r) { return TimeField(r, &std::tm::tm_year, 1900); }
int Hour(Run&, const Arguments&, ScriptValue* r) { return TimeField(r, &std::tm::tm_hour, 0); }
int Minute(Run&, const Arguments&, ScriptValue* r) { return TimeField(r, &std::tm::tm_min, 0); }
int Second(Run&, const Arguments&, ScriptValue* r) { return TimeField(r, &std::tm::tm_sec, 0); }
// Date and time values hold the same count and differ in their type code.
int Now(ScriptValue* r, int type) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  *r = ScriptValue{};
  r->type = type;
  // Local time in 100-nanosecond units since 1601, as in a Windows FILETIME: 11644473600 seconds
  // lie between 1601 and 1970, and one second is 10,000,000 units. The resolution is whole
  // seconds.
  r->count = (static_cast<int64_t>(now) + local.tm_gmtoff + 11644473600LL) * 10'000'000LL;
  return 0;
}
int DateNow(Run&, const Arguments&, ScriptValue* r) { return Now(r, kValueDate); }
int TimeNow(Run&, const Arguments&, ScriptValue* r) { return Now(r, kValueTime); }

int OpenDialog(Run& run, const Arguments& a, ScriptValue* r) {
  std::string path = run.context->host->ChooseFile(run.player, a.Has(0) ? a.Text(0) : std::string());
  // A path longer than the language's 260 characters is no answer.
  if (path.size() >= 260) path.clear();
  // Choosing the file is the viewer's consent to read it, wherever it lies. The length test comes
  // before this, so a path the script does not get is not granted either.
  GrantRead(run, path);
  *r = ScriptValue::String(path);
  return 0;
}
int LastKey(Run& run, const Arguments&, ScriptValue* r) {
  *r = ScriptValue::Int(run.player->lastKey);
  return 0;
}

// Text resources are not offered: the call fails with or without an argument, and the two codes
// tell the cases apart.
int InitLineResource(Run&, const Arguments& a, ScriptValue*) { return a.Has(0) ? 21115 : 21114; }
// Reads the whole file into memory and gives back a handle for GetLineFile and GetLineFileCount.
// The file on disk is not held open, so later changes to it do not show.
int InitLineFile(Run& run, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21114;
  std::string text;
  const int read = ReadPlace(run, a.Text(0), kLineFileLimit, &text);
  if (read != 0) return read == kOutsideRefused ? read : 21115;
  auto& files = run.context->lineFiles;
  size_t slot = 0;
  while (slot < files.size() && files[slot]) ++slot;
  // A released slot is taken first; the vector grows only when none is free, and not beyond
  // kMaxLineFiles.
  if (slot == files.size()) {
    if (files.size() >= static_cast<size_t>(kMaxLineFiles)) return 21115;
    files.emplace_back();
  }
  text.resize(strnlen(text.c_str(), text.size()));
  files[slot] = LineFile{std::move(text)};
  *r = ScriptValue::Int(static_cast<int32_t>(slot + 1));
  return 0;
}
// Null for a handle that is out of range or released. The pointer leads into the vector, so it
// must not be kept across an InitLineFile, which may move the entries.
const LineFile* LineFileOf(Run& run, int32_t handle) {
  auto& files = run.context->lineFiles;
  if (handle < 1 || static_cast<size_t>(handle) > files.size()) return nullptr;
  const auto& slot = files[static_cast<size_t>(handle) - 1];
  return slot ? &*slot : nullptr;
}
int LineCount(Run& run, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21117;
  const LineFile* file = LineFileOf(run, a.Int(0));
  if (file == nullptr) return 21122;
  *r = ScriptValue::Int(static_cast<int32_t>(std::count(file->text.begin(), file->text.end(), '\r')));
  return 0;
}
int GetLine(Run& run, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0)) return 21118;
  if (!a.Has(1)) return 21120;
  const LineFile* file = LineFileOf(run, a.Int(0));
  if (file == nullptr) return 21122;
  const std::string& text = file->text;
  size_t at = 0;
  for (int32_t n = a.Int(1); n > 0; --n) {
    at = text.find('\n', at);
    if (at == std::string::npos) return 21119;
    ++at;
  }
  if (a.Int(1) < 0 || at >= text.size()) return 21119;
  const size_t end = text.find_first_of("\r\n", at);
  *r = Cut(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
  return 0;
}

// Reads back what SetRegData stored, with its type. An unknown name gives an empty string and no
// error.
int GetRegData(Run& run, const Arguments& a, ScriptValue* r) {
  if (!a.Has(0) || a.Text(0).empty()) return 21124;
  const std::string file = ScriptDataFile(run.player);
  if (file.empty()) return 21125;
  *r = ScriptValue::String("");
  // SetRegData refuses such names, so nothing can be stored under one.
  if (!FitsKey(a.Text(0))) return 0;
  BYTE record[16] = {};
  if (GetPrivateProfileStruct("Binary", a.Text(0).c_str(), record, sizeof record, file.c_str())) {
    uint32_t type = 0;
    std::memcpy(&type, record, 4);
    ScriptValue v;
    v.type = static_cast<int>(type);
    if (type == kValueInt) std::memcpy(&v.number, record + 4, 4);
    else if (type == kValueFloat) std::memcpy(&v.real, record + 4, 10);
    else if (type == kValueDate || type == kValueTime) std::memcpy(&v.count, record + 4, 8);
    else return 0;
    *r = v;
    return 0;
  }
  std::string text(kScriptTextLimit, '\0');
  // Reached when "Binary" has no record under the name; the value, if there is one, is then a
  // string.
  const DWORD got = GetPrivateProfileString("Values", a.Text(0).c_str(), "", text.data(), static_cast<DWORD>(text.size()),
                                            file.c_str());
  text.resize(got);
  *r = ScriptValue::String(std::move(text));
  return 0;
}

// The digits laid into the mask from the right.
int Format(Run&, const Arguments& a, ScriptValue* r) {
  const std::string digits = std::to_string(a.Int(0, 0));
  const std::string& mask = a.Text(1);
  std::string out;
  size_t next = digits.size();
  for (size_t m = mask.size(); m-- > 0;) {
    const char c = mask[m];
    if (c == '0') out.push_back(next > 0 ? digits[--next] : '0');
    else if (c == '#') {
      if (next > 0) out.push_back(digits[--next]);
    } else {
      out.push_back(c);
    }
    if (out.size() > kResultLimit) return 2567;
  }
  // The text was built from its last character to its first.
  std::reverse(out.begin(), out.end());
  *r = ScriptValue::String(std::move(out));
  return 0;
}

int CheckForFile(Run& run, const Arguments& a, ScriptValue* r) {
  *r = ScriptValue::Int(0);
  if (!a.Has(0) || a.Text(0).empty()) return 0;
  const std::string path = ReadablePlace(run, a.Text(0));
  if (path.empty()) return kOutsideRefused;
  HANDLE file = nullptr;
  // The test is whether the file opens for reading, so one that exists but may not be read gives 0
  // as well.
  const bool readable = FileOpen(path.c_str(), kFileRead, &file) == 0;
  FileClose(&file);
  *r = ScriptValue::Int(readable ? 1 : 0);
  return 0;
}

// Calls into other libraries are never made for a presentation.
int WinCall(Run&, const Arguments&, ScriptValue* r) {
  *r = ScriptValue::Int(0);
  return 0;
}

// Maps the script's folder numbers to paths; a number it does not know, or a folder the system
// cannot name, gives an empty string.
int SysFolder(Run&, const Arguments& a, ScriptValue* r) {
  *r = ScriptValue::String("");
  if (!a.Has(0)) return 0;
  const int32_t which = a.Int(0);
  if (which == 1) {
    *r = ScriptValue::String(platform::ToDrivePath(platform::CurrentLinuxFolder()));
    return 0;
  }
  if (which == 4) {
    // An empty TMPDIR is treated like a missing one.
    const char* temp = std::getenv("TMPDIR");
    *r = ScriptValue::String(platform::ToDrivePath(temp != nullptr && *temp != '\0' ? temp : "/tmp"));
    return 0;
  }
  // Serves the numbers 5 to 22 by position: 14 reads index 9, which holds 16. The table has to
  // keep 18 entries in this order, since scripts depend on the numbers.
  static const int kShellFolders[] = {10, 25, 46, 31, 53, 54, 22, 24, 55, 16, 12, 6, 13, 39, 11, 7, 14, 38};
  int csidl = -1;
  if (which == 2) csidl = CSIDL_WINDOWS;
  else if (which == 3) csidl = CSIDL_SYSTEM;
  else if (which >= 5 && which <= 22) csidl = kShellFolders[which - 5];
  char path[MAX_PATH] = {};
  if (csidl >= 0 && SHGetSpecialFolderPath(nullptr, path, csidl, FALSE)) *r = ScriptValue::String(path);
  return 0;
}

int GetIniString(Run& run, const Arguments& a, ScriptValue* r) {
  for (size_t i = 0; i < 3; ++i) {
    if (!a.Has(i)) return 21126;
  }
  const std::string path = ReadablePlace(run, a.Text(0));
  // The script gets its default value along with the refusal. Argument 3 is not among the required
  // ones tested above.
  if (path.empty()) {
    *r = Cut(a.Text(3));
    return kOutsideRefused;
  }
  std::string text(kScriptTextLimit, '\0');
  const DWORD got = GetPrivateProfileString(a.Text(1).c_str(), a.Text(2).c_str(), a.Text(3).c_str(), text.data(),
                                            static_cast<DWORD>(text.size()), path.c_str());
  text.resize(got);
  // Settings read from an ini file count as file contents too, so a mail that quotes them is
  // recognised.
  run.context->readTrail.Note(ShownPath(path), text);
  *r = ScriptValue::String(std::move(text));
  return 0;
}

// Collects all matching names at once and returns a handle, or 0 when nothing matches or no slot
// is left. It gives no name itself; the first one comes from FindNext.
int FindFirst(Run& run, const Arguments& a, ScriptValue* r) {
  *r = ScriptValue::Int(0);
  if (!a.Has(0) || a.Text(0).empty()) return 0;
  const std::string& pattern = a.Text(0);
  const size_t cut = pattern.find_last_of("\\/");
  // "sounds\*.wav" becomes the folder "sounds" and the mask "*.wav"; a bare "*.wav" searches ".".
  // When the separator is the first character it is kept, so the folder is the root and not an
  // empty name.
  const std::string named = cut == std::string::npos ? "." : pattern.substr(0, cut == 0 ? 1 : cut);
  const std::string mask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  const std::string folder = ReadablePlace(run, named);
  if (folder.empty()) return kOutsideRefused;
  FileSearch search;
  EnumFiles(folder.c_str(), mask.c_str(),
            [](const char* name, void* data) {
              auto* found = static_cast<FileSearch*>(data);
              // Returning 0 ends the listing, which bounds the memory a huge folder can take.
              if (found->names.size() >= 10000) return 0;
              // Hidden entries are no presentation's business.
              if (name[0] != '.') found->names.emplace_back(name);
              return 1;
            },
            &search);
  if (search.names.empty()) return 0;
  auto& searches = run.context->searches;
  size_t slot = 0;
  while (slot < searches.size() && searches[slot]) ++slot;
  if (slot == searches.size()) {
    if (searches.size() >= static_cast<size_t>(kMaxSearches)) return 0;
    searches.emplace_back();
  }
  searches[slot] = std::move(search);
  *r = ScriptValue::Int(static_cast<int32_t>(slot + 1));
  return 0;
}
// Points at the slot and not at the search in it, so that FindCloseSearch can empty the slot for
// reuse. Null when the handle is out of range or closed.
std::optional<FileSearch>* SearchOf(Run& run, const Arguments& a) {
  auto& searches = run.context->searches;
  const int32_t handle = a.Int(0, 0);
  if (handle < 1 || static_cast<size_t>(handle) > searches.size()) return nullptr;
  auto& slot = searches[static_cast<size_t>(handle) - 1];
  return slot ? &slot : nullptr;
}
// Hands out the next collected name. An empty string means the end of the list or a bad handle.
int FindNext(Run& run, const Arguments& a, ScriptValue* r) {
  *r = ScriptValue::String("");
  if (auto* slot = SearchOf(run, a)) {
    FileSearch& search = **slot;
    if (search.next < search.names.size()) *r = Cut(search.names[search.next++]);
  }
  return 0;
}
int FindCloseSearch(Run& run, const Arguments& a, ScriptValue* r) {
  // Closing an unknown handle or closing twice does nothing.
  if (auto* slot = SearchOf(run, a)) slot->reset();
  *r = ScriptValue::Int(0);
  return 0;
}

// The file an "open" command names, where the command names it: the verb
// and the target with their spans, a quoted target without its quotes.
struct MciTarget {
  std::string name;
  size_t start = 0, end = 0;
};
// In the command open "my song.wav" alias a, the name is my song.wav, start is 5 and end is 18,
// one past the closing quote. False when the command has another verb, no target or an unclosed
// quote.
bool OpenTarget(const std::string& command, MciTarget* target) {
  const size_t verb = command.find_first_not_of(" \t");
  if (verb == std::string::npos || strncasecmp(command.c_str() + verb, "open", 4) != 0) return false;
  const size_t after = verb + 4;
  // "open" must be a whole word, so a longer verb that merely begins with it does not count.
  if (after < command.size() && command[after] != ' ' && command[after] != '\t') return false;
  const size_t at = command.find_first_not_of(" \t", after);
  if (at == std::string::npos) return false;
  if (command[at] == '"') {
    const size_t close = command.find('"', at + 1);
    if (close == std::string::npos) return false;
    *target = MciTarget{command.substr(at + 1, close - at - 1), at, close + 1};
    return true;
  }
  // An unquoted target ends at the next blank or, when find_first_of reports none, at the end of
  // the command.
  const size_t end = std::min(command.find_first_of(" \t", at), command.size());
  *target = MciTarget{command.substr(at, end - at), at, end};
  return true;
}

// Sound files open as every other read does: inside the presentation's
// places, named relative to its folder.
int MciSend(Run& run, const Arguments& a, ScriptValue* r) {
  std::string command = a.Text(0);
  *r = ScriptValue::Int(0);
  if (command.empty()) return 0;
  MciTarget target;
  if (OpenTarget(command, &target) && !target.name.empty()) {
    const std::string path = ReadablePlace(run, target.name);
    if (path.empty()) return kOutsideRefused;
    // Puts the checked path in place of the script's own wording, so the file opened is the one
    // that was checked. The quotes keep a path with blanks together as one argument.
    command.replace(target.start, target.end - target.start, "\"" + path + "\"");
  }
  *r = ScriptValue::Int(static_cast<int32_t>(mciSendString(command.c_str(), nullptr, 0, nullptr)));
  return 0;
}
int MciError(Run&, const Arguments& a, ScriptValue* r) {
  char text[kMciErrorTextLimit] = {};
  const int32_t code = a.Int(0, 0);
  // Code 0 means no error and gives an empty text.
  if (code != 0) mciGetErrorString(static_cast<MCIERROR>(code), text, sizeof text);
  *r = ScriptValue::String(text);
  return 0;
}

// Short names for the argument and result types in the two tables below.
constexpr int I = kValueInt;
constexpr int S = kValueString;
constexpr int A = kValueAny;

}  // namespace

// Each row holds the script's name for a command, a result type of 0, the function behind it and
// its argument types. The table is built on the first call and lives as long as the program, so
// references to it stay valid.
const std::vector<Builtin>& Commands() {
  static const std::vector<Builtin> table = {
      {"ShowNextPage", 0, ShowNextPage, {I, I}},
      {"ShowPreviousPage", 0, ShowPreviousPage, {I, I}},
      {"ShowFormerPage", 0, ShowFormerPage, {I, I}},
      {"ShowFirstPage", 0, ShowFirstPage, {I, I}},
      {"ShowLastPage", 0, ShowLastPage, {I, I}},
      {"ShowPage", 0, ShowPage, {S, I, I}},
      {"SetDefaultFont", 0, SetDefaultFont, {S, I, I}},
      {"AddForegroundPage", 0, AddForeground, {S}},
      {"AddBackgroundPage", 0, AddBackground, {S}},
      {"RemForegroundPage", 0, RemoveForeground, {S}},
      {"RemBackgroundPage", 0, RemoveBackground, {S}},
      {"Exit", 0, Exit, {}},
      {"Execute", 0, Execute, {S, S, S, S}},
      {"Pause", 0, Pause, {I}},
      {"LoadDialog", 0, LoadDialog, {}},
      {"DisplayValue", 0, DisplayValue, {I, S}},
      {"DisplayString", 0, DisplayString, {S, S}},
      {"MoveWindow", 0, MoveWin, {I, I}},
      {"SizeWindow", 0, SizeWin, {I, I}},
      {"Maximize", 0, Maximize, {}},
      {"Minimize", 0, Minimize, {}},
      {"Restore", 0, Restore, {}},
      {"SetCursor", 0, SetCursorShape, {I}},
      {"SetCursorPos", 0, SetCursorPosition, {I, I}},
      {"LogFile", 0, LogFile, {S, S, I}},
      {"ReleaseLineFile", 0, ReleaseLineFile, {I}},
      {"WaitAnimation", 0, WaitAnimation, {}},
      {"Freeze", 0, NoEffect, {}},
      {"SendMail", 0, SendMail, {S, S, S, S, S}},
      {"SetRegData", 0, SetRegData, {S, A}},
      {"SetSMTPServer", 0, SetSmtpServer, {I, I, I, I}},
      {"SetIniString", 0, SetIniString, {S, S, S, S}},
  };
  return table;
}

// Laid out like the table of commands, but the second field is the type of the result. GetRegData
// is listed with A because the type it returns is the one that was stored.
const std::vector<Builtin>& Functions() {
  static const std::vector<Builtin> table = {
      {"cint", I, Cint, {S}},
      {"cstr", S, Cstr, {I}},
      {"cfloat", kValueFloat, Cfloat, {S}},
      {"chr", S, Chr, {I}},
      {"asc", I, Asc, {S}},
      {"rnd", I, Rnd, {I}},
      {"strlen", I, Strlen, {S}},
      {"left", S, Left, {S, I}},
      {"right", S, Right, {S, I}},
      {"instr", I, Instr, {S, S}},
      {"lcase", S, Lcase, {S}},
      {"ucase", S, Ucase, {S}},
      {"argb", I, Argb, {I, I, I, I}},
      {"rgb", I, Rgb, {I, I, I}},
      {"mousex", I, MouseX, {}},
      {"mousey", I, MouseY, {}},
      {"GetSystemInfo", I, SystemInfo, {I}},
      {"GetUserName", S, UserName, {}},
      {"GetComputerName", S, ComputerName, {}},
      {"LoadString", S, LoadStringFile, {S}},
      {"strcmpi", I, Strcmpi, {S, S}},
      {"strcmp", I, Strcmp, {S, S}},
      {"day", I, Day, {}},
      {"month", I, Month, {}},
      {"year", I, Year, {}},
      {"hour", I, Hour, {}},
      {"minute", I, Minute, {}},
      {"second", I, Second, {}},
      {"OpenDialog", S, OpenDialog, {S}},
      {"GetLastKey", I, LastKey, {}},
      {"InitLineResource", I, InitLineResource, {I}},
      {"InitLineFile", I, InitLineFile, {S}},
      {"GetLineFileCount", I, LineCount, {I}},
      {"GetLineFile", S, GetLine, {I, I}},
      {"GetRegData", A, GetRegData, {S}},
      {"Format", S, Format, {I, S}},
      {"CheckForFile", I, CheckForFile, {S}},
      {"Date", kValueDate, DateNow, {}},
      {"Time", kValueTime, TimeNow, {}},
      {"WinCall", I, WinCall, {S, S, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A}},
      {"GetSysFolder", S, SysFolder, {I}},
      {"GetIniString", S, GetIniString, {S, S, S, S}},
      {"FindFirstFile", I, FindFirst, {S}},
      {"FindNextFile", S, FindNext, {I}},
      {"FindClose", I, FindCloseSearch, {I}},
      {"mciSendString", I, MciSend, {S}},
      {"mciGetErrorString", S, MciError, {I}},
  };
  return table;
}

}  // namespace script
