#pragma once
// Sends files to one device: pictures become phone-sized JPEG copies in
// the user's own temporary folder first (when shrinking is chosen and they
// are larger, or when their effects are to be applied), music the device
// does not take as it is is converted, and the files written may become a
// play list on the device. The copies are removed when the run ends.

#include <functional>
#include <string>
#include <vector>

class CFileInfo;
class CUserInterfaceCallback;
class IRvPDevice;

struct THandyExportSettings {
  bool album = false;
  bool effects = true;
  bool shrink = false;
  int width = 800;
  int height = 600;
  int qualityStep = 2;  // 0..3: 25, 50, 75, 100 %
  int Quality() const { return (qualityStep < 0 ? 0 : qualityStep > 3 ? 3 : qualityStep) * 25 + 25; }
};

struct THandyExportReport {
  int written = 0;
  // Files not sent because they could not be made ready (conversion).
  std::vector<std::string> failed;
  bool stopped = false;        // a write failed or the user cancelled
  bool noPlaylist = false;     // an album was asked for, the device takes none
  bool playlistWritten = false;
};

// Converts music into a format the device takes; false leaves no target.
class IHandyAudioConverter {
 public:
  virtual ~IHandyAudioConverter() = default;
  // The target's path (drive form) in `folder`; false when it failed.
  virtual bool Convert(const std::string& source, const std::string& folder, std::string& target) = 0;
};

class CHandyExportRun {
 public:
  // `temporaryFolder` (drive form) is made when missing, the user's own.
  CHandyExportRun(IRvPDevice& device, const THandyExportSettings& settings, std::string temporaryFolder);
  ~CHandyExportRun();
  CHandyExportRun(const CHandyExportRun&) = delete;
  CHandyExportRun& operator=(const CHandyExportRun&) = delete;

  void SetConverter(IHandyAudioConverter* converter) { m_converter = converter; }
  // The collection's records of the files Run is given, by position (null
  // where none): the device gets their tags. They must outlive Run.
  void SetRecords(std::vector<const CFileInfo*> records) { m_records = std::move(records); }
  // Asked when the device holds a file of that name already: true overwrites.
  void SetOverwriteQuestion(std::function<bool(const std::string&)> ask) { m_askOverwrite = std::move(ask); }
  // Asked for the album's name when the device takes a play list; false
  // (cancelled) keeps the name Run was given.
  void SetAlbumNameQuestion(std::function<bool(std::string&)> ask) { m_askAlbumName = std::move(ask); }
  // Told once when an album was asked for and the device takes no play list.
  void SetWarning(std::function<void(const std::string&)> warn) { m_warn = std::move(warn); }

  // Sends `files` (drive form) in order; `albumName` names the play list
  // when one is asked for. `progress` (may be null) shows each file and
  // takes Cancel, which stops after the current file.
  THandyExportReport Run(const std::vector<std::string>& files, const std::string& albumName,
                         CUserInterfaceCallback* progress);

  // The phone copy of a picture, or false when it is sent as it is (or
  // could not be made: `failed` then says so).
  bool PreparePicture(const std::string& source, std::string& copy, bool& failed);

 private:
  std::string FreeName(const std::string& source, const std::string& extension);
  void RemoveCopies();

  IRvPDevice& m_device;
  THandyExportSettings m_settings;
  std::string m_folder;
  std::vector<std::string> m_copies;
  IHandyAudioConverter* m_converter = nullptr;
  std::vector<const CFileInfo*> m_records;
  std::function<bool(const std::string&)> m_askOverwrite;
  std::function<void(const std::string&)> m_warn;
  std::function<bool(std::string&)> m_askAlbumName;
};
