/*
 * Registers an external device that the user points out by folder, as a numbered entry in the ini
 * file at m_path. AddDevice asks for a folder in the internal memory and an optional one on the
 * memory card, and ShellPathOf turns both into shell paths. Register splits these into a device
 * path, memory roots and the remaining paths and writes them under the first free number. The mode
 * read by the constructor decides the prompts and key names.
 */
#include "export/handy/CShellExtAddManually.h"

#include <vector>

#include "export/devices/HandAddedDevices.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/user/UserTypes.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr const char* kModeSection = "MODE";
constexpr int kMostNumbers = 64;

// Empty pieces are dropped, so doubled or trailing backslashes make no difference: "E:\\DCIM\"
// gives "E:" and "DCIM".
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find('\\', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string Appended(const std::string& rest, const std::string& part) { return rest.empty() ? part : rest + "\\" + part; }

}  // namespace

CShellExtAddManually::CShellExtAddManually(std::string iniPath)
    : m_path(iniPath.empty() ? hand_added::FilePath() : std::move(iniPath)) {
  CRVIniFile file;
  if (m_path.empty() || !file.CRVIniFileOpen(m_path.c_str())) return;
  std::string mode = file.GetString(kModeSection, "APPLICATION_MODE", "").str();
  if (mode.size() > 260) mode.resize(260);
  // Case is ignored; a value other than these two leaves m_mode at its initial value.
  if (_stricmp(mode.c_str(), "audio") == 0) m_mode = kModeAudio;
  if (_stricmp(mode.c_str(), "image") == 0) m_mode = kModeImage;
}

// Needs a drive and at least one folder below it: "E:\DCIM" becomes kMyComputer followed by
// "\E:\DCIM". "E:\" alone, a network path or a path with a "." or ".." part gives an empty string,
// which AddDevice treats as no path.
std::string CShellExtAddManually::ShellPathOf(const std::string& folder) {
  const std::vector<std::string> parts = Components(folder);
  if (parts.size() < 2 || parts[0].size() != 2 || parts[0][1] != ':') return {};
  for (const std::string& part : parts)
    if (part == ".." || part == ".") return {};
  std::string path = hand_added::kMyComputer;
  for (const std::string& part : parts) path += "\\" + part;
  return path;
}

// A number is free when its DISPLAY_NAME is empty. With 1 and 2 taken the answer is 3; with all 64
// taken it is 0, and Register gives up.
int CShellExtAddManually::FirstFreeNumber() {
  CRVIniFile file;
  if (!file.CRVIniFileOpen(m_path.c_str())) return 1;
  for (int number = 1; number <= kMostNumbers; ++number)
    if (file.GetString(hand_added::kSection, hand_added::Key(number, "DISPLAY_NAME").c_str(), "").IsEmpty())
      return number;
  return 0;
}

int CShellExtAddManually::Register(const std::string& internalPath, const std::string& cardPath) {
  if (internalPath.empty() || m_path.empty()) return 0;
  const std::vector<std::string> internal = Components(internalPath);
  const std::vector<std::string> card = Components(cardPath);
  std::string devicePath, displayName, vendor, internalRoot, cardRoot, internalRest, cardRest;
  // State of the walk: while `collecting`, parts join the device path; `belowRoot` means the
  // memory root is known and later parts go to the rest; `named` keeps the display name from being
  // set twice.
  bool collecting = true, belowRoot = false, named = false;
  // Without a card path, "E:", "DCIM" and "Camera" below kMyComputer give the display name "E:", a
  // device path that ends in "E:", the internal root "DCIM" and the rest "Camera".
  for (size_t i = 0; i < internal.size(); ++i) {
    const std::string& part = internal[i];
    const std::string cardPart = i < card.size() ? card[i] : std::string();
    if (collecting) devicePath += part;
    if (belowRoot) {
      internalRest = Appended(internalRest, part);
      if (!cardPart.empty()) cardRest = Appended(cardRest, cardPart);
      continue;
    }
    if (!collecting) {
      internalRoot = part;
      belowRoot = true;
    }
    if (devicePath == hand_added::kMyComputer) {
      devicePath += "\\";
      continue;
    }
    if (!named) {
      named = true;
      displayName = part;
      // The vendor is the text before the first blank: "Phone X1" gives "Phone". Without a blank,
      // find returns npos and the whole name is taken.
      vendor = part.substr(0, part.find(' '));
    }
    if (belowRoot) continue;
    // The first part in which the two paths differ separates the memories, and each side's part
    // becomes its root.
    if (!cardPart.empty() && cardPart != part) {
      internalRoot = part;
      cardRoot = cardPart;
      belowRoot = true;
      collecting = false;
    } else if (!cardPart.empty()) {
      devicePath += "\\";
    } else {
      collecting = false;
    }
  }
  // No root was found, for instance because both paths are identical; nothing has been written
  // yet.
  if (!belowRoot) return 0;
  const int number = FirstFreeNumber();
  if (!number) return 0;

  const char* restKey = m_mode == kModeImage ? "INTERNAL_IMAGE_PATH_1" : m_mode == kModeAudio ? "INTERNAL_AUDIO_PATH_1" : "_1";
  const char* cardRestKey = m_mode == kModeImage ? "CARD_IMAGE_PATH_1" : m_mode == kModeAudio ? "CARD_AUDIO_PATH_1" : "_1";
  CRVIniFile file;
  if (!file.CRVIniFileOpen(m_path.c_str())) return 0;
  const auto write = [&](const char* suffix, const std::string& value) {
    return file.WriteString(hand_added::kSection, hand_added::Key(number, suffix).c_str(), value.c_str());
  };
  // The chain stops at the first failed write, and the number is returned only when Flush succeeds
  // as well.
  bool written = write("DISPLAY_NAME", displayName) && write("VENDOR", vendor) && write("DEVICE_PATH", devicePath) &&
                 write("INTERNAL_MEMORY_PATH_1", internalRoot);
  if (written && !cardRoot.empty()) written = write("CARD_MEMORY_PATH_1", cardRoot);
  // Without a mode the rest's key is "_1" alone: "KNOWNMOBILE_<n>__1".
  if (written) written = write(restKey, internalRest);
  // Without a mode both rest keys are "_1", so writing the card's rest would replace the internal
  // one just stored.
  if (written && !cardRoot.empty() && m_mode != kModeNone) written = write(cardRestKey, cardRest);
  return written && file.Flush() ? number : 0;
}

int CShellExtAddManually::AddDevice(CWnd* parent) {
  InfoMessageBox(ProgramText(64376, "Select the folder on your external device (e.g. mobile phone, USB stick, etc.) "
                                    "from which you would like to import the data. The device must be connected to "
                                    "the PC. Depending on the manufacturer, the connection may require additional "
                                    "software to connect."),
                 0, MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
  CString internal;
  if (!ChooseFolder(parent,
                    ProgramText(m_mode == kModeImage ? 64374 : 64414,
                                "Please select a folder on your external device which contains the media."),
                    nullptr, internal))
    return 0;
  const std::string internalPath = ShellPathOf(internal.str());
  CString card;
  std::string cardPath;
  // Cancelling this second choice leaves cardPath empty, and registration goes on with the
  // internal memory alone. Cancelling the first choice ends the method without a message.
  if (ChooseFolder(parent,
                   m_mode == kModeImage
                       ? ProgramText(64375, "Please select a folder which contains the camera photos of the memory "
                                            "card of your mobile phone (optional).")
                       : ProgramText(64415, "Please select the folder that contains the media on the memory card of "
                                            "your mobile phone (optional)."),
                   nullptr, card))
    cardPath = ShellPathOf(card.str());
  if (!internalPath.empty() && Register(internalPath, cardPath)) {
    InfoMessageBox(ProgramText(64378, "The mobile phone was added successfully and will be recognized automatically "
                                      "in the future."),
                   0, MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
    return 1;
  }
  InfoMessageBox(ProgramText(64377, "The mobile phone could not be added."), 0, MB_OK | MB_ICONERROR, -1, parent,
                 nullptr);
  return 0;
}

// Lowers a value above 1 to 1, for example 3, and leaves 0 and 1 as they are. When the file does
// not exist, it returns before trying to open it.
void CShellExtAddManually::LimitAutoConnectSuppression() {
  CRVIniFile file;
  if (m_path.empty() || GetFileAttributes(m_path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  if (!file.CRVIniFileOpen(m_path.c_str())) return;
  if (file.GetInt(kModeSection, "SUPRESS_AUTOCONNECT", 0) > 1) {
    file.WriteString(kModeSection, "SUPRESS_AUTOCONNECT", "1");
    file.Flush();
  }
}
