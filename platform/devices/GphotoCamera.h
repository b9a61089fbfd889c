#pragma once
// Cameras and card readers over libgphoto2: which ones are attached, and one
// opened camera's folders, files, file data and deletion. A camera is named
// by its model and port as libgphoto2 spells them ("Directory Browse" on
// "disk:/media/card" is a folder acting as a camera's storage).
//
// Every call blocks on the device; callers keep it off the GUI thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GphotoPort {
  std::string model;
  std::string port;
};

// What a camera reports of one file; fields it does not report stay zero.
struct GphotoFileInfo {
  std::string mimeType;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970, 0 when unknown
  bool deletable = true;
  unsigned previewWidth = 0;
  unsigned previewHeight = 0;
  // The picture's own size; few cameras tell it.
  unsigned width = 0;
  unsigned height = 0;
};

// The folder that the program's checks name in LUMIRA_TEST_CAMERA_FOLDER
// (an absolute path; empty when unset): while it exists, Autodetect reports
// libgphoto2's "Directory Browse" camera on "disk:<folder>" as attached, and
// the USB watcher takes its coming and going for a camera plugged in or
// out. A machine without a camera has no other way to raise an arrival.
std::string TestCameraFolder();

class GphotoCamera {
 public:
  // The cameras libgphoto2 finds on USB and serial ports (never disk
  // ports), and the test camera of TestCameraFolder while its folder exists.
  static std::vector<GphotoPort> Autodetect();
  // Opens the camera of this model on this port; null when libgphoto2 knows
  // neither or the camera does not answer.
  static std::unique_ptr<GphotoCamera> Open(const std::string& model, const std::string& port);

  ~GphotoCamera();
  GphotoCamera(const GphotoCamera&) = delete;
  GphotoCamera& operator=(const GphotoCamera&) = delete;

  const std::string& Model() const { return m_model; }
  const std::string& Port() const { return m_port; }

  // Names (not paths) of the folders and files directly in a folder ("/" is
  // the top); false when the camera can't list it.
  bool ListFolders(const std::string& folder, std::vector<std::string>& names);
  bool ListFiles(const std::string& folder, std::vector<std::string>& names);
  bool FileInfo(const std::string& folder, const std::string& name, GphotoFileInfo& info);
  // The file's bytes, or its preview's; false when the camera gives none.
  bool ReadFile(const std::string& folder, const std::string& name, bool preview, std::vector<uint8_t>& data);
  // The same for the file itself, telling how far the camera's download is
  // (0 to 99) as libgphoto2 reports it. The download proper is the longest
  // step it reports: when a longer one begins after shorter ones (a
  // lookup, say), the count starts again from 0.
  bool ReadFile(const std::string& folder, const std::string& name, std::vector<uint8_t>& data,
                const std::function<void(int percent)>& progress);
  // The file itself written straight into the file `target` (drive form,
  // made or emptied) as the camera sends it, never held whole in memory;
  // the progress as above. False, with `target` left to the caller, when
  // the camera gives nothing or the file cannot be written.
  bool DownloadFile(const std::string& folder, const std::string& name, const std::string& target,
                    const std::function<void(int percent)>& progress);
  // At most the first `maxBytes` of the file, read without the rest; false
  // when the camera reads files only whole.
  bool ReadFileStart(const std::string& folder, const std::string& name, size_t maxBytes, std::vector<uint8_t>& data);
  // At most `maxBytes` from `offset` on; fewer (none past the end) where the
  // file ends. False when the camera reads files only whole.
  bool ReadFileRange(const std::string& folder, const std::string& name, uint64_t offset, size_t maxBytes,
                     std::vector<uint8_t>& data);
  bool DeleteFile(const std::string& folder, const std::string& name);
  // How many more pictures the camera's storages take, as the camera
  // guesses it; -1 when it does not say.
  long PicturesRemaining();

 private:
  struct Handles;
  GphotoCamera(std::unique_ptr<Handles> handles, std::string model, std::string port);

  std::unique_ptr<Handles> m_handles;
  std::string m_model;
  std::string m_port;
};

}  // namespace platform
