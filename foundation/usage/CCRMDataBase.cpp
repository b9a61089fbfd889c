#include "foundation/usage/CCRMDataBase.h"

namespace {

// Categories of the usage counters.
constexpr UINT kSystem2 = 29;

}  // namespace

CCRMDataBase::CCRMDataBase() : m_crashGuard(kSystem2, "CrashGuard", 1) {}

CCRMDataBase::~CCRMDataBase() = default;

void CCRMDataBase::Reset() {
  m_modules = {};
  m_webradio = {};
  m_export = {};
  m_database = {};
  m_videoMonitor = {};
  m_audioRecording = {};
  m_titleInformation = {};
  m_cleanUp = {};
  m_podcast = {};
  m_audioFx = {};
  m_import = {};
  for (CountMap* map : {&m_exportTypes, &m_printSizes, &m_playedTypes, &m_megaPixels, &m_playlistTypes,
                        &m_playlistTypesDnD, &m_importTypes, &m_importDevices})
    map->clear();
  ClearAllCRMCounters();
}
