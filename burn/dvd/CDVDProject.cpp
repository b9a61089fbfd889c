#include "burn/dvd/CDVDProject.h"

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

// libburn declares itself inside a namespace when compiled as C++.
using namespace burn;  // NOLINT

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "burn/dvd/LibBurn.h"
#include "burn/kinds/BurnResult.h"
#include "burn/msgbar/EngineMessageFormat.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"

namespace {

// "A\B" gives "/A/B"; null or empty gives "/".
std::string VolumePath(const char* discFolder) {
  std::string path = "/";
  if (discFolder) path += discFolder;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

IsoDir* FindDir(IsoImage* image, const char* discFolder) {
  IsoNode* node = nullptr;
  if (iso_tree_path_to_node(image, VolumePath(discFolder).c_str(), &node) != 1 || !node) return nullptr;
  return iso_node_get_type(node) == LIBISO_DIR ? reinterpret_cast<IsoDir*>(node) : nullptr;
}

std::string LinuxPath(const char* path) {
  std::string linux;
  if (path && platform::ToLinuxPath(path, linux)) return linux;
  return path ? path : "";
}

// Reads the image through to libburn until the recording is cancelled;
// then the read fails, so libburn ends the write as failed. Cancelling the
// drive instead leaves libburn writing nothing, reported as written well,
// for every later recording of the process.
struct CancellableSource {
  burn::burn_source* inner;
  const std::atomic<bool>* cancel;

  static CancellableSource* Of(burn::burn_source* source) { return static_cast<CancellableSource*>(source->data); }
  static int Read(burn::burn_source* source, unsigned char* buffer, int size) {
    CancellableSource* self = Of(source);
    if (self->cancel->load()) return -1;
    burn::burn_source* inner = self->inner;
    if (inner->version > 0 && inner->read_xt) return inner->read_xt(inner, buffer, size);
    return inner->read ? inner->read(inner, buffer, size) : -1;
  }
  static off_t Size(burn::burn_source* source) { return Of(source)->inner->get_size(Of(source)->inner); }
  static int SetSize(burn::burn_source* source, off_t size) {
    burn::burn_source* inner = Of(source)->inner;
    return inner->set_size ? inner->set_size(inner, size) : 0;
  }
  static int Cancel(burn::burn_source* source) {
    burn::burn_source* inner = Of(source)->inner;
    return inner->version > 0 && inner->cancel ? inner->cancel(inner) : 1;
  }
  static void Free(burn::burn_source* source) {
    CancellableSource* self = Of(source);
    burn_source_free(self->inner);
    delete self;
  }
  // A new source that owns `inner`.
  static burn::burn_source* Wrap(burn::burn_source* inner, const std::atomic<bool>* cancel) {
    // libburn frees the record itself, with free().
    auto* source = static_cast<burn::burn_source*>(std::calloc(1, sizeof(burn::burn_source)));
    if (!source) {
      burn_source_free(inner);
      return nullptr;
    }
    source->refcount = 1;
    source->version = 1;
    source->read_xt = Read;
    source->get_size = Size;
    source->set_size = SetSize;
    source->free_data = Free;
    source->cancel = Cancel;
    source->data = new CancellableSource{inner, cancel};
    return source;
  }
};

// Owns everything of one recording, released in reverse order.
struct Recording {
  burn_drive_info* info = nullptr;
  burn_drive* drive = nullptr;
  burn::burn_source* source = nullptr;
  burn_disc* disc = nullptr;
  burn_session* session = nullptr;
  burn_track* track = nullptr;
  burn_write_opts* options = nullptr;
  ~Recording() {
    if (options) burn_write_opts_free(options);
    if (track) burn_track_free(track);
    if (session) burn_session_free(session);
    if (disc) burn_disc_free(disc);
    if (source) burn_source_free(source);
    if (drive) burn_drive_release(drive, 0);
    if (info) burn_drive_info_free(info);
  }
};

}  // namespace

CDVDProject::~CDVDProject() { CloseProject(); }

BOOL CDVDProject::OpenProject(const Settings& settings, const char* temporaryFolder, const VolumeData& volume) {
  CBurnProject::OpenProject(settings, temporaryFolder, volume);
  CloseProject();
  BOOL result = InitBurnLibraries() ? TRUE : FALSE;
  m_volumeName = volume.volumeName;
  if (result && iso_image_new(m_volumeName.GetString(), &m_image) < 0) result = FALSE;
  if (result) {
    iso_image_set_volume_id(m_image, m_volumeName.GetString());
    // Who made the disc and with what, as disc tools show it.
    if (!volume.logonName.IsEmpty()) iso_image_set_data_preparer_id(m_image, volume.logonName.GetString());
    if (!volume.programName.IsEmpty()) iso_image_set_application_id(m_image, volume.programName.GetString());
    iso_tree_set_follow_symlinks(m_image, 1);
  }
  ResetProject(settings.eightThreeNames);
  return result;
}

void CDVDProject::CloseProject() {
  if (m_image) {
    iso_image_unref(m_image);
    m_image = nullptr;
  }
  ClearProject();
}

BOOL CDVDProject::AddFileToDiscVolume(const char* path, const char* discFolder, const char* name) {
  if (!m_image || !path) return FALSE;
  IsoDir* dir = FindDir(m_image, discFolder);
  if (!dir) return FALSE;
  const std::string linux = LinuxPath(path);
  std::string own = name ? name : "";
  if (own.empty()) {
    const char* slash = std::strrchr(path, '\\');
    own = slash ? slash + 1 : path;
  }
  IsoNode* node = nullptr;
  return iso_tree_add_new_node(m_image, dir, own.c_str(), linux.c_str(), &node) >= 0 ? TRUE : FALSE;
}

BOOL CDVDProject::CreateDirOnDiscVolume(const char* name, const char* parentFolder) {
  if (!m_image || !name || !*name) return FALSE;
  IsoDir* parent = FindDir(m_image, parentFolder);
  if (!parent) return FALSE;
  IsoDir* dir = nullptr;
  const int made = iso_tree_add_new_dir(parent, name, &dir);
  if (made >= 0) return TRUE;
  // A folder made before (two texts, one name) is the folder wanted.
  IsoNode* existing = nullptr;
  return iso_dir_get_node(parent, name, &existing) == 1 && iso_node_get_type(existing) == LIBISO_DIR ? TRUE : FALSE;
}

int CDVDProject::BurnOnRecorder(const char* recorder, BOOL finalise, BOOL simulate) {
  if (!m_image || !recorder || !*recorder) return BURN_ERR_INTERNAL;
  m_cancel = false;
  // What libburn reported before belongs to no burn of this project.
  bool earlierFatal = false;
  TakeBurnEngineFailures(earlierFatal);
  std::string address = recorder;
  const std::string imageFile = ImageFileOfAddress(address);
  if (!imageFile.empty()) {
    address = "stdio:" + imageFile;
    // An image file is burned anew, as a blank disc would be.
    if (!simulate) {
      if (std::FILE* f = std::fopen(imageFile.c_str(), "wb")) std::fclose(f);
    }
  }

  IsoWriteOpts* writeOptions = nullptr;
  if (iso_write_opts_new(&writeOptions, 0) < 0) return BURN_ERR_MEMORY;
  const bool shortNames = GetSettings().eightThreeNames != 0;
  iso_write_opts_set_iso_level(writeOptions, shortNames ? 1 : 3);
  iso_write_opts_set_rockridge(writeOptions, shortNames ? 0 : 1);
  iso_write_opts_set_joliet(writeOptions, shortNames ? 0 : 1);
  Recording recording;
  // libisofs declares libburn's source record outside libburn's namespace;
  // it is the same record.
  ::burn_source* isoSource = nullptr;
  const int built = iso_image_create_burn_source(m_image, writeOptions, &isoSource);
  if (built >= 0 && isoSource)
    recording.source = CancellableSource::Wrap(reinterpret_cast<burn::burn_source*>(isoSource), &m_cancel);
  iso_write_opts_free(writeOptions);
  if (!recording.source) return BURN_ERR_IMAGE;
  m_imageSize = static_cast<ULONGLONG>(recording.source->get_size(recording.source));

  if (burn_drive_scan_and_grab(&recording.info, const_cast<char*>(address.c_str()), 1) != 1 || !recording.info)
    return BURN_ERR_OPEN_RECORDER;
  recording.drive = recording.info[0].drive;
  const burn_disc_status status = burn_disc_get_status(recording.drive);
  if (status != BURN_DISC_BLANK) return status == BURN_DISC_EMPTY ? BURN_ERR_MOUNT : BURN_ERR_WRITE;
  off_t freeBytes = burn_disc_available_space(recording.drive, nullptr);
  if (freeBytes > 0 && static_cast<ULONGLONG>(freeBytes) < m_imageSize) return BURN_ERR_WRITE;

  recording.disc = burn_disc_create();
  recording.session = burn_session_create();
  recording.track = burn_track_create();
  burn_track_define_data(recording.track, 0, 0, 1, BURN_MODE1);
  if (burn_track_set_source(recording.track, recording.source) != BURN_SOURCE_OK) return BURN_ERR_IMAGE;
  burn_session_add_track(recording.session, recording.track, BURN_POS_END);
  burn_disc_add_session(recording.disc, recording.session, BURN_POS_END);

  recording.options = burn_write_opts_new(recording.drive);
  burn_write_opts_set_perform_opc(recording.options, 0);
  // An image file cannot stay open for later sessions: libburn offers no
  // way to write one so, and the burn would fail as a whole.
  burn_write_opts_set_multi(recording.options, finalise || !imageFile.empty() ? 0 : 1);
  burn_write_opts_set_simulate(recording.options, simulate ? 1 : 0);
  burn_write_opts_set_underrun_proof(recording.options, 1);
  // An image file goes through the page cache and is forced to the disk
  // once, when it is whole, so that it is durable when the burn reports
  // done; libburn's own rhythm forces it every 16 MB, and the write then
  // waits on the disk again and again.
  if (!imageFile.empty()) burn_write_opts_set_stdio_fsync(recording.options, 1);
  char reasons[BURN_REASONS_LEN] = {};
  if (burn_write_opts_auto_write_type(recording.options, recording.disc, reasons, 0) == BURN_WRITE_NONE)
    return BURN_ERR_SPEED;

  burn_disc_write(recording.options, recording.disc);
  WaitForBurnWrite(recording.drive, m_progress);
  const bool wroteWell = burn_drive_wrote_well(recording.drive) == 1;
  if (m_cancel) {
    if (!imageFile.empty() && !simulate) DeleteFile(platform::ToDrivePath(imageFile).c_str());
    return BURN_ERR_WRITE;
  }
  if (!wroteWell) {
    bool fatal = false;
    const std::string why = TakeBurnEngineFailures(fatal);
    if (!why.empty()) ShowEngineMessage(fatal ? 3 : 2, why.c_str());
    return BURN_ERR_WRITE;
  }
  if (simulate) return BURN_SIMULATION_ONLY;
  if (m_progress) m_progress(100);
  if (!imageFile.empty()) {
    // Read back: the medium must hold the whole image.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::string drivePath = platform::ToDrivePath(imageFile);
    if (!GetFileAttributesEx(drivePath.c_str(), GetFileExInfoStandard, &data)) return BURN_ERR_WRITE;
    const ULONGLONG written = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (written < m_imageSize) return BURN_ERR_WRITE;
  }
  return BURN_OK;
}
