/*
 * Adapts a feature container of the library to the interface the media cache reads and writes
 * through. Saving and loading go straight to the container, while the version check compares the
 * container's feature version with the newest one the photo database supports. Without a container
 * each of them reports failure.
 */
#include "faces/similarity/CLentixContainerData.h"

#include <string>
#include <vector>

#include "faces/binding/MirvoBinding.h"
#include "faces/similarity/CLentixManager.h"
#include "libs/lentix/IGXRManager.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"

namespace {

// A text of the libraries: its length first, then the text.
template <typename Get>
bool LibraryText(Get get, std::string& text) {
  // The first call has no buffer and only asks for the length; the second fills a buffer of that
  // size. Lengths below 1 or above 65536 are refused before anything is allocated.
  int length = 0;
  get(nullptr, length);
  if (length <= 0 || length > (1 << 16)) return false;
  std::vector<char> buffer(static_cast<size_t>(length) + 1, 0);
  int size = length;
  if (get(buffer.data(), size) != GXR_Ok) return false;
  text.assign(buffer.data(), static_cast<size_t>(length));
  return true;
}

}  // namespace

CLentixContainerData::CLentixContainerData(IGXRContainer* container, IGXRDatabase* database)
    : m_container(container), m_database(database) {}

int CLentixContainerData::SaveToStream(CCBMemoryStream& stream) {
  return m_container && m_container->Save(stream) == GXR_Ok ? 1 : 0;
}

bool CLentixContainerData::LoadFromStream(CCBMemoryStream& stream) {
  return m_container && m_container->Load(stream) == GXR_Ok;
}

bool CLentixContainerData::IsCurrentFeatureVersion() const {
  if (!m_container) return false;
  // Holds a database made here so that it is released on return; one passed to the constructor is
  // only borrowed.
  MirvoRef<IGXRDatabase> own;
  IGXRDatabase* database = m_database;
  if (!database) {
    IGXRManager* made = nullptr;
    GetFaceDetectorAndManager(nullptr, &made);
    MirvoRef<IGXRManager> manager(made);
    IGXRDatabase* created = nullptr;
    if (!manager || CLentixManager::WithLentixSystemContainer([&](IGXRContainer* system) {
                      return manager->CreateDatabase(IGXRManager::GXR_T_PHOTO, created, 1, system, -1);
                    }) != GXR_Ok)
      return false;
    own.reset(created);
    database = created;
  }
  // A list of zero-terminated texts; the newest version is the last.
  std::string versions;
  if (!LibraryText([&](char* b, int& n) { return database->GetSupportedFeatureVersions(b, n); }, versions))
    return false;
  while (!versions.empty() && versions.back() == '\0') versions.pop_back();
  // For the list "a\0b\0" the trailing zero is already cut, the last zero left stands before "b",
  // and "b" is the newest version.
  const size_t start = versions.find_last_of('\0');
  const std::string newest = start == std::string::npos ? versions : versions.substr(start + 1);
  std::string version;
  if (!LibraryText([&](char* b, int& n) { return m_container->GetFeatureVersion(b, n); }, version)) return false;
  while (!version.empty() && version.back() == '\0') version.pop_back();
  // An empty newest version matches nothing.
  return !newest.empty() && version == newest;
}
