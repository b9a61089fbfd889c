/*
 * Runs a text command against a process-wide table of named sound devices. mciSendString splits
 * the text into words and picks a handler by the first; "open" and "close" change the table, the
 * other verbs look their device up by the second word and then act on it. The table's mutex is
 * held just for lookups and changes, not while a file is opened, a device is stopped or the end of
 * a play is awaited, so one slow device does not hold up commands to the others.
 */
#include "platform/media/Mci.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/media/MciSoundDevice.h"

namespace {

using platform::media::MciSoundDevice;

constexpr size_t kMaxCommand = 4096;
constexpr size_t kMaxDevices = 64;
constexpr MCIERROR kFlagsNotCompatible = 284;

// Devices by their name, compared without case as the interface does.
struct Devices {
  // Guards the map; a device locks its own playing state.
  std::mutex mutex;
  // Shared, so that a command under way keeps its device alive after another thread has closed it.
  std::map<std::string, std::shared_ptr<MciSoundDevice>, ascii::NoCaseLess> byName;
};
Devices& TheDevices() {
  // Never deleted, so that no static destructor stops devices and joins their threads at exit.
  static Devices* devices = new Devices();  // lives as long as the process
  return *devices;
}

bool Is(const std::string& word, const char* keyword) { return ascii::EqualNoCase(word, keyword); }

// Words split at blanks; a quoted word runs to its closing quote.
MCIERROR Split(const std::string& command, std::vector<std::string>& words) {
  size_t at = 0;
  while (at < command.size()) {
    if (command[at] == ' ' || command[at] == '\t') {
      ++at;
      continue;
    }
    if (command[at] == '"') {
      const size_t end = command.find('"', at + 1);
      if (end == std::string::npos) return MCIERR_NO_CLOSING_QUOTE;
      words.push_back(command.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    const size_t end = command.find_first_of(" \t", at);
    words.push_back(command.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? command.size() : end;
  }
  return 0;
}

// Reads the word at `at` as an unsigned decimal; a sign or any other character is refused, so a
// value that was typed is never negative.
MCIERROR Number(const std::vector<std::string>& words, size_t at, int64_t& value) {
  if (at >= words.size()) return MCIERR_MISSING_PARAMETER;
  const std::string& text = words[at];
  // Twelve digits at most keep the sum far inside 64 bits, and also the device's later product
  // with the sample rate.
  if (text.empty() || text.size() > 12) return MCIERR_BAD_INTEGER;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return MCIERR_BAD_INTEGER;
    value = value * 10 + (c - '0');
  }
  return 0;
}

// An answer is given whole or not at all: "playing" needs a length of 8 with its zero, and with 7
// the call fails and writes nothing. A caller that passes no buffer gets success.
MCIERROR Answer(const std::string& text, LPSTR out, UINT length) {
  if (out == nullptr || length == 0) return 0;
  if (text.size() >= length) return MCIERR_PARAM_OVERFLOW;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 0;
}

// The name is the file's path unless an alias replaces it; the word after "type" is skipped
// unread.
MCIERROR Open(const std::vector<std::string>& words) {
  if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
  std::string name = words[1];
  for (size_t i = 2; i < words.size(); ++i) {
    // Checked before either branch steps to the next word, which would otherwise lie past the end.
    if ((Is(words[i], "alias") || Is(words[i], "type")) && i + 1 >= words.size()) return MCIERR_MISSING_PARAMETER;
    if (Is(words[i], "alias")) name = words[++i];
    else if (Is(words[i], "type")) ++i;
    else if (!Is(words[i], "wait") && !Is(words[i], "shareable")) return MCIERR_UNRECOGNIZED_KEYWORD;
  }
  Devices& devices = TheDevices();
  {
    // A first check, to refuse a taken name before the file is opened.
    std::lock_guard lock(devices.mutex);
    if (devices.byName.count(name)) return MCIERR_DUPLICATE_ALIAS;
    if (devices.byName.size() >= kMaxDevices) return MCIERR_OUT_OF_MEMORY;
  }
  auto device = std::make_shared<MciSoundDevice>();
  if (const DWORD error = device->Open(words[1])) return error;
  // The lock was let go while the file opened, so another thread may have taken the name since;
  // emplace then leaves that entry alone and the new device goes with its last reference.
  std::lock_guard lock(devices.mutex);
  if (!devices.byName.emplace(name, device).second) return MCIERR_DUPLICATE_ALIAS;
  return 0;
}

MCIERROR Close(const std::vector<std::string>& words) {
  if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
  // Takes the table's references over, so that erasing an entry under the lock destroys no device
  // there.
  std::vector<std::shared_ptr<MciSoundDevice>> closing;
  Devices& devices = TheDevices();
  {
    std::lock_guard lock(devices.mutex);
    if (Is(words[1], "all")) {
      for (auto& [name, device] : devices.byName) closing.push_back(device);
      devices.byName.clear();
    } else {
      auto it = devices.byName.find(words[1]);
      if (it == devices.byName.end()) return MCIERR_INVALID_DEVICE_NAME;
      closing.push_back(it->second);
      devices.byName.erase(it);
    }
  }
  // Stopped outside the table's lock: a device's thread may take a moment.
  closing.clear();
  return 0;
}

MCIERROR Play(MciSoundDevice& device, const std::vector<std::string>& words) {
  // -1 stands for a bound not given, which the device reads as its current position or the file's
  // end; Number cannot yield it.
  int64_t from = -1, to = -1;
  bool repeat = false, wait = false;
  for (size_t i = 2; i < words.size(); ++i) {
    if (Is(words[i], "from")) {
      // The step to the number also keeps the loop from reading it as a keyword.
      if (const MCIERROR error = Number(words, ++i, from)) return error;
    } else if (Is(words[i], "to")) {
      if (const MCIERROR error = Number(words, ++i, to)) return error;
    } else if (Is(words[i], "repeat")) {
      repeat = true;
    } else if (Is(words[i], "wait")) {
      wait = true;
    } else if (!Is(words[i], "notify")) {
      return MCIERR_UNRECOGNIZED_KEYWORD;
    }
  }
  // Waiting for a show that starts over would never end.
  if (repeat && wait) return kFlagsNotCompatible;
  if (const DWORD error = device.Play(from, to, repeat)) return error;
  if (wait) device.WaitUntilStopped();
  return 0;
}

MCIERROR Status(MciSoundDevice& device, const std::vector<std::string>& words, LPSTR out, UINT length) {
  if (words.size() < 3) return MCIERR_MISSING_PARAMETER;
  const std::string& item = words[2];
  if (Is(item, "mode")) {
    const MciSoundDevice::Mode mode = device.GetMode();
    return Answer(mode == MciSoundDevice::Mode::kPlaying  ? "playing"
                  : mode == MciSoundDevice::Mode::kPaused ? "paused"
                                                          : "stopped",
                  out, length);
  }
  if (Is(item, "length")) return Answer(std::to_string(device.Length()), out, length);
  if (Is(item, "position")) return Answer(std::to_string(device.Position()), out, length);
  if (Is(item, "ready")) return Answer("true", out, length);
  return MCIERR_UNRECOGNIZED_KEYWORD;
}

MCIERROR Seek(MciSoundDevice& device, const std::vector<std::string>& words) {
  if (words.size() < 4 || !Is(words[2], "to")) return MCIERR_MISSING_PARAMETER;
  if (Is(words[3], "start")) return device.Seek(0);
  if (Is(words[3], "end")) return device.Seek(device.Length());
  int64_t position = 0;
  if (const MCIERROR error = Number(words, 3, position)) return error;
  return device.Seek(position);
}

MCIERROR Set(const std::vector<std::string>& words) {
  if (words.size() < 5 || !Is(words[2], "time") || !Is(words[3], "format")) return MCIERR_UNRECOGNIZED_KEYWORD;
  // Milliseconds are the unit in use already, so there is nothing to store.
  return Is(words[4], "milliseconds") || Is(words[4], "ms") ? 0 : MCIERR_BAD_TIME_FORMAT;
}

}  // namespace

MCIERROR mciSendString(LPCSTR command, LPSTR returnString, UINT returnLength, HWND) {
  // Emptied first, so that each failure below leaves an empty answer.
  if (returnString != nullptr && returnLength > 0) returnString[0] = '\0';
  if (command == nullptr || *command == '\0') return MCIERR_MISSING_COMMAND_STRING;
  const std::string text = command;
  if (text.size() > kMaxCommand) return MCIERR_PARAM_OVERFLOW;
  std::vector<std::string> words;
  if (const MCIERROR error = Split(text, words)) return error;
  if (words.empty()) return MCIERR_MISSING_COMMAND_STRING;
  const std::string& verb = words[0];
  if (Is(verb, "open")) return Open(words);
  if (Is(verb, "close")) return Close(words);
  static const char* const kDeviceVerbs[] = {"play", "stop", "pause", "resume", "seek", "status", "set"};
  bool known = false;
  // Settled before the lookup: an unknown verb gets its own error even when the device name is
  // wrong as well.
  for (const char* v : kDeviceVerbs) known = known || Is(verb, v);
  if (!known) return MCIERR_UNRECOGNIZED_COMMAND;
  if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
  std::shared_ptr<MciSoundDevice> device;
  {
    Devices& devices = TheDevices();
    std::lock_guard lock(devices.mutex);
    auto it = devices.byName.find(words[1]);
    if (it == devices.byName.end()) return MCIERR_INVALID_DEVICE_NAME;
    // The copy outlives the lock, so a play with "wait" can block for minutes while another thread
    // sends "stop" to the same device.
    device = it->second;
  }
  if (Is(verb, "play")) return Play(*device, words);
  if (Is(verb, "stop")) return device->Stop(), 0;
  if (Is(verb, "pause")) return device->Pause(), 0;
  if (Is(verb, "resume")) return device->Resume();
  if (Is(verb, "seek")) return Seek(*device, words);
  if (Is(verb, "status")) return Status(*device, words, returnString, returnLength);
  // Only "set" is left here; a verb added to kDeviceVerbs needs its own branch above, or it would
  // be taken for "set".
  return Set(words);
}

BOOL mciGetErrorString(MCIERROR error, LPSTR text, UINT length) {
  static const std::map<MCIERROR, const char*> kTexts = {
      {MCIERR_INVALID_DEVICE_ID, "Invalid MCI device ID. Use the ID returned when opening the MCI device."},
      {MCIERR_UNRECOGNIZED_KEYWORD, "The driver cannot recognize the specified command parameter."},
      {MCIERR_UNRECOGNIZED_COMMAND, "The driver cannot recognize the specified command."},
      {MCIERR_HARDWARE, "There is a problem with your media device."},
      {MCIERR_INVALID_DEVICE_NAME, "The specified device is not open or is not recognized by MCI."},
      {MCIERR_OUT_OF_MEMORY, "Not enough memory available for this task."},
      {MCIERR_MISSING_COMMAND_STRING, "No command was specified."},
      {MCIERR_PARAM_OVERFLOW, "The output string was too large to fit in the return buffer."},
      {MCIERR_BAD_INTEGER, "The specified integer is invalid for this command."},
      {MCIERR_MISSING_PARAMETER, "The specified command requires a parameter."},
      {MCIERR_UNSUPPORTED_FUNCTION, "The MCI device you are using does not support the specified command."},
      {MCIERR_FILE_NOT_FOUND, "Cannot find the specified file."},
      {MCIERR_OUTOFRANGE, "The specified parameter is out of range for the specified command."},
      {kFlagsNotCompatible, "The specified parameters cannot be used together."},
      {MCIERR_DUPLICATE_ALIAS, "The specified alias is already being used in this application."},
      {MCIERR_BAD_TIME_FORMAT, "The specified time format is invalid."},
      {MCIERR_NO_CLOSING_QUOTE, "A closing quotation mark is missing."},
      {MCIERR_INVALID_FILE, "The specified file cannot be played on the specified MCI device."},
  };
  if (text != nullptr && length > 0) text[0] = '\0';
  auto it = kTexts.find(error);
  // An unknown number, 0 included, gives FALSE and an empty text.
  if (it == kTexts.end() || text == nullptr || length == 0) return FALSE;
  std::snprintf(text, length, "%s", it->second);
  return TRUE;
}
