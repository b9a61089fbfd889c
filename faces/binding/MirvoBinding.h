#pragma once
// The host side of the face libraries that every face feature shares: the
// detector and the identification manager, where the face database lives,
// and the face options of the installation settings (section MIRVO).

#include <memory>
#include <string>

#include "libs/lentix/IQHIDBase.h"

class IGXRContainer;
class IGXRDatabase;
class IGXRDetector;
class IGXRManager;

// Releases one reference of a face-library object.
struct CMirvoReleaser {
  void operator()(IQHIDBase* object) const {
    if (object) object->Release();
  }
};
template <typename T>
using MirvoRef = std::unique_ptr<T, CMirvoReleaser>;

// Each non-null out-parameter gets the object (one reference, the caller's)
// or null when its factory failed.
void GetFaceDetectorAndManager(IGXRDetector** detector, IGXRManager** manager);

// The face database file: in the folder the options page chose, else in
// the user's own data folder "lumira\faces" (not beside the media
// database, which users may share); a missing folder is made for the user
// alone. The buffer is always terminated.
void GetMirvoDatabasePath(char* buffer, int size);
std::string GetMirvoDatabasePath();
// Null or empty: back to the default places.
void SetMirvoDatabaseFolder(const char* folder);
// The folder of GetMirvoDatabasePath, without a trailing backslash.
std::string GetMirvoDatabaseFolder();

// The face libraries' data files beside the program ("sys.afp",
// "haardata.afp").
std::string GetMirvoDataFile(const char* name);

// "sys.afp" loaded into a new container of `manager`; `out` stays null
// when the file is absent (the libraries then use their built-in data).
// False when the file is there and does not load.
bool LoadMirvoSystemData(IGXRManager& manager, MirvoRef<IGXRContainer>& out);

// A face database of the installation's type and parameter on `system`.
// System data made for the photo database alone holds no face entries:
// the face database then uses the libraries' built-in data, and `system`
// is let go so that the extractors made with it agree. Null when the
// library makes none.
IGXRDatabase* CreateMirvoFaceDatabase(IGXRManager& manager, MirvoRef<IGXRContainer>& system);

// 2 (HMM) for a stored 1, else 0.
int GetMirvoDBType();
// 1 for a stored 1, else 2.
int GetMirvoDBParam();
bool GetMirvoNotGoodNotify();
bool GetMirvoSFFaceInsert();
// "REPruning" with the flag, else "Pruning": 0, 1, 2, or 3 for any other
// stored value.
int GetMirvoPruningMode(bool redEye);

inline constexpr const char* kMirvoDatabaseName = "QHGXR.GXRB";
