/*
 * Builds a new face database by running the extractor again over the face regions that the media
 * database keeps for its persons, and queues the result for saving. One static state object
 * carries the run between the steps: the begin step fills it, each added face raises its running
 * number, and both finishing and cancelling empty it. RebuildMirvoDatabase drives these steps
 * picture by picture, with the questions, the progress window and the final message around them.
 * Two further functions only read the media database, to compare its recorded write time with that
 * of the database file.
 */
#include "faces/store/MirvoRebuild.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "faces/binding/FacePicture.h"
#include "faces/binding/MirvoBinding.h"
#include "faces/detection/CLentixBmp.h"
#include "faces/detection/CMirvoPhotoGeometry.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/IDatabaseHandler.h"
#include "foundation/text/ProgramText.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/sidefile/CJpxFile.h"
#include "libs/lentix/IGXRManager.h"
#include "libs/lentix/IGXRXtr.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mediadb/handler/DbRef.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/kernel/Time.h"
#include "platform/user/UserTypes.h"
#include "rvdba/category/IRVDBCategory.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

namespace {

// What the steps share. `running` is the number the next face gets: it starts at 1, so `running -
// 1` faces have been added so far. `database` and `system` are set while `active` is true.
struct Rebuild {
  bool active = false;
  MirvoRef<IGXRDatabase> database;
  MirvoRef<IGXRContainer> system;
  int running = 0;
};

Rebuild& TheRebuild() {
  static Rebuild rebuild;
  return rebuild;
}

// One face region of a person, as the media database keeps it.
struct StoredFace {
  int personId = 0;
  std::string personName;
  rvdba::RVDBAssignROI region;
};

// FileTimeToSystemTime applies no time zone, so both days are UTC days. 00:10 and 23:50 of one day
// match, while 23:50 and 00:10 of the next day differ although only twenty minutes lie between
// them.
bool SameUtcDay(const FILETIME& a, const FILETIME& b) {
  SYSTEMTIME x{}, y{};
  FileTimeToSystemTime(&a, &x);
  FileTimeToSystemTime(&b, &y);
  return x.wYear == y.wYear && x.wMonth == y.wMonth && x.wDay == y.wDay;
}

void MirvoRebuildTell(UINT id, const char* fallback) { PostInformation(ProgramText(id, fallback).GetString()); }

// Every person's face regions by picture.
std::map<std::string, std::vector<StoredFace>> CollectFaces() {
  // The path is the key so that all faces of one picture come together, whoever they belong to,
  // and the caller decodes that picture once. A person whose rows cannot be read is passed over
  // and the walk goes on with the next.
  std::map<std::string, std::vector<StoredFace>> faces;
  rvdba::IRVDBCategoryList* made = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateCategoryList(nullptr, &made)) || !made) return faces;
  DbRef<rvdba::IRVDBCategoryList> list(made);
  if (rvdba::IsNegative(list->Execute(0))) return faces;
  rvdba::IRVDBCategory* category = nullptr;
  while (!rvdba::IsNegative(list->Fetch(&category)) && category) {
    DbRef<rvdba::IRVDBCategory> person(category);
    // DbRef has taken over the pointer. Clearing the raw one makes a Fetch that succeeds without
    // delivering anything end the loop instead of handling the same person twice.
    category = nullptr;
    if (!(person->GetFlags() & 1)) continue;
    rvdba::IRVDBCondition* condition = nullptr;
    if (rvdba::IsNegative(rvdba::RVDBCreateCategoryCondition(&condition, person->GetID(), 0)) || !condition) continue;
    DbRef<rvdba::IRVDBCondition> assigned(condition);
    rvdba::IRVDBRead* read = nullptr;
    if (rvdba::IsNegative(rvdba::RVDBCreateRead(condition, &read)) || !read) continue;
    DbRef<rvdba::IRVDBRead> rows(read);
    rows->AddColumnOfInterest(rvdba::RVDBF_C_FileID | rvdba::RVDBF_Path, 0);
    if (rvdba::IsNegative(rows->Execute(-1))) continue;
    rvdba::IRVDBDataSet* row = nullptr;
    while (!rvdba::IsNegative(rows->Fetch(&row)) && row) {
      DbRef<rvdba::IRVDBDataSet> owned(row);
      row = nullptr;
      int id = 0;
      CString path;
      // A category without a name gets an empty string, because std::string must not be built from
      // a null pointer.
      StoredFace face{person->GetID(), person->GetName() ? person->GetName() : "", {}};
      // The region must answer exactly RVDB_OK, while the two calls before it only have to be
      // non-negative: a status that is no error but not OK either leaves the row out.
      if (!rvdba::IsNegative(owned->GetFileID(&id)) && !rvdba::IsNegative(owned->GetPath(&path)) &&
          person->GetAssignROI(id, &face.region) == rvdba::RVDB_OK)
        faces[path.GetString()].push_back(face);
    }
  }
  return faces;
}

// The picture with its edits, bottom-up 24-bit, and its geometry.
struct LoadedPicture {
  FreedDib<BITMAPINFOHEADER> dib;
  std::unique_ptr<CMirvoPhotoGeometry> geometry;
};

bool LoadPicture(const std::string& path, LoadedPicture& out) {
  out.dib = LoadFacePicture(path.c_str(), true);
  // A positive height means bottom-up rows. A top-down picture has a negative height and is
  // refused, since the face squares are later turned over on the assumption that the lowest row
  // comes first.
  if (!out.dib || out.dib->biHeight <= 0) return false;
  const int w1 = out.dib->biWidth, h1 = out.dib->biHeight;
  // The regions are kept for the unedited picture: its size for the
  // mapping (decoded again only when the picture has edits).
  int w0 = w1, h0 = h1;
  auto side = std::make_shared<CJpxFile>(path.c_str());
  if (side->HasEdits()) {
    auto unedited = LoadFacePicture(path.c_str(), false);
    if (!unedited) return false;
    w0 = unedited->biWidth;
    // Only the size is needed from this second decoding, so the sign that tells the row order is
    // dropped.
    h0 = std::abs(unedited->biHeight);
  } else {
    // A picture without edits gives its geometry a null side file and equal sizes before and
    // after.
    side.reset();
  }
  out.geometry = std::make_unique<CMirvoPhotoGeometry>(w0, h0, w1, h1, side);
  return true;
}

}  // namespace

// False when there is no record or a step of the query fails. `time` is handed on only in the last
// call, so the earlier failures leave it as it was.
bool GetRecordedFileTime(FILETIME& time, const std::string& path) {
  rvdba::IRVDBCondition* condition = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateFileCondition(&condition, path.c_str())) || !condition) return false;
  DbRef<rvdba::IRVDBCondition> file(condition);
  rvdba::IRVDBRead* read = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateRead(condition, &read)) || !read) return false;
  DbRef<rvdba::IRVDBRead> rows(read);
  rvdba::IRVDBDataSet* row = nullptr;
  if (rvdba::IsNegative(rows->AddColumnOfInterest(rvdba::RVDBF_C_LastWriteTime, 0)) ||
      rvdba::IsNegative(rows->Execute(-1)) || rvdba::IsNegative(rows->Fetch(&row)) || !row)
    return false;
  DbRef<rvdba::IRVDBDataSet> owned(row);
  return !rvdba::IsNegative(owned->GetLastWriteTime(&time));
}

bool IsMirvoDatabaseFileCurrent(const std::string& path) {
  IDatabaseHandler* handler = GetDatabaseHandler();
  if (!handler || !handler->IsOpen()) return true;
  FILETIME recorded{};
  const bool hasRecord = GetRecordedFileTime(recorded, path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A file that is gone counts as current only if the media database has no record of it either.
  // With a record but no file the answer is false, and with a file but no record it is true.
  if (!GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) return !hasRecord;
  return !hasRecord || SameUtcDay(recorded, data.ftLastWriteTime);
}

bool BeginMirvoRebuild(bool backup) {
  // The held database is saved and let go before the copy, so that the backup contains its last
  // changes.
  ReleaseHeldMirvoDatabase();
  const std::string path = GetMirvoDatabasePath();
  if (path.empty()) return false;
  // Clears what an earlier unfinished run left, so that each failing return below leaves no
  // rebuild active.
  CancelMirvoRebuild();
  // A save pass holds this mutex from start to end, so the two copies cannot come from two
  // different saves.
  LockMirvoDatabase();
  if (backup && GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    for (const std::string& from : {path, MirvoIndexPath(path)}) {
      // FALSE lets the copy replace a backup of an earlier rebuild. The permissions 0600 leave the
      // copied face data readable and writable by the file's owner alone.
      if (CopyFile(from.c_str(), (from + ".gxrbk").c_str(), FALSE))
        platform::SetFilePermissions(from + ".gxrbk", 0600);
    }
  }
  UnlockMirvoDatabase();
  IGXRManager* made = nullptr;
  GetFaceDetectorAndManager(nullptr, &made);
  MirvoRef<IGXRManager> manager(made);
  Rebuild& rebuild = TheRebuild();
  if (!manager || !LoadMirvoSystemData(*manager, rebuild.system)) return false;
  IGXRDatabase* database = CreateMirvoFaceDatabase(*manager, rebuild.system);
  if (!database) {
    rebuild.system.reset();
    return false;
  }
  rebuild.database.reset(database);
  rebuild.running = 1;
  rebuild.active = true;
  return true;
}

int AddFaceToMirvoRebuild(IGXRBitmap& bitmap, const int square[4], int personId) {
  Rebuild& rebuild = TheRebuild();
  if (!rebuild.active) return 5;
  unsigned char* bits = nullptr;
  int height = 0, width = 0, stride = 0;
  if (bitmap.GetData(bits, height, width, stride) != GXR_Ok || width <= 0 || height <= 0) return 6;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Turns pixels counted from the top into fractions counted from the bottom, which is why the low
  // and high rows change places. In a picture of 400 x 200, the square (100, 20, 200, 120) becomes
  // (0.25, 0.4, 0.5, 0.9).
  const S_Position position{square[0] / w, (h - square[3]) / h, square[2] / w, (h - square[1]) / h};
  IGXRManager* made = nullptr;
  GetFaceDetectorAndManager(nullptr, &made);
  MirvoRef<IGXRManager> manager(made);
  if (!manager) return 2;
  IGXRXtr* extractor = nullptr;
  if (manager->CreateExtractor(static_cast<IGXRManager::E_GXR_Type>(GetMirvoDBType()), extractor,
                               rebuild.system.get(), GetMirvoDBParam()) != GXR_Ok)
    return 3;
  MirvoRef<IGXRXtr> xtr(extractor);
  IGXRContainer* extracted = nullptr;
  // Code 1 is the one failure that concerns this face alone; the caller asks the user about it and
  // stops the whole run on the others.
  if (xtr->ExtractByPosition(extracted, bitmap, nullptr, position) != GXR_Ok || !extracted) return 1;
  MirvoRef<IGXRContainer> face(extracted);
  if (rebuild.database->AddFeature(face.get(), static_cast<unsigned>(rebuild.running), personId) != GXR_Ok) return 4;
  // Raised only after the face was added, so a failed face leaves no gap in the numbers.
  ++rebuild.running;
  return 0;
}

bool FinishMirvoRebuild() {
  Rebuild& rebuild = TheRebuild();
  bool queued = false;
  // Without a face `running` is still 1 and nothing is queued. One face makes it 2 and queues a
  // save without training; from two faces on, at 3 or more, training is asked for as well.
  if (rebuild.active && rebuild.running > 1)
    queued = RequestMirvoSave(rebuild.database.get(), GetMirvoDatabasePath().c_str(), rebuild.running - 1,
                              rebuild.running > 2);
  CancelMirvoRebuild();
  return queued;
}

// Works without an active run too and may be called twice in a row, which the callers rely on. It
// touches no file.
void CancelMirvoRebuild() {
  Rebuild& rebuild = TheRebuild();
  rebuild.database.reset();
  rebuild.system.reset();
  rebuild.running = 0;
  rebuild.active = false;
}

bool RebuildMirvoDatabase(bool showResult) {
  IDatabaseHandler* handler = GetDatabaseHandler();
  if (!handler || !handler->EnsureOpen() || IsMirvoDialogOpen()) return false;
  if (AskQuestion(ProgramText(64497,
                              "The Mirvo database is damaged. Before you continue, a new Mirvo database must be "
                              "created from the categories list. The process may take a few minutes. Do you wish "
                              "to continue?")
                      .GetString(),
                  MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  const CString progressFormat = ProgramText(64495, "Creating a new Mirvo database. Picture:\n\"%s\"");
  CString text;
  text.Format(progressFormat.GetString(), "...");
  if (window) window->ShowProgressMessageText(text.GetString(), CKestruneDlg::kPlainWaitTemplate, FALSE);
  // Each return from here on calls this first, so that no result message appears while the
  // progress window is still up.
  const auto close = [&] {
    if (window) window->CloseProgressMessage();
  };
  const std::map<std::string, std::vector<StoredFace>> faces = CollectFaces();
  // Without a single face there is nothing to build: no backup is made, the held database is
  // offered for saving with its number kept, and no result message follows.
  if (faces.empty()) {
    close();
    RequestMirvoSave(nullptr, nullptr, -1, false);
    return true;
  }
  if (!BeginMirvoRebuild(true)) {
    close();
    MirvoRebuildTell(64499, "The Mirvo database could not be created.");
    return false;
  }
  const bool withPoints = GetMirvoSFFaceInsert();
  bool failed = false, cancelled = false;
  for (auto it = faces.begin(); it != faces.end() && !failed && !cancelled; ++it) {
    const std::string& path = it->first;
    text.Format(progressFormat.GetString(), path.c_str());
    if (window && window->GetProgressMessage()) window->GetProgressMessage()->SetText(text.GetString());
    LoadedPicture picture;
    bool loaded = false;
    for (const StoredFace& face : it->second) {
      // Tested before the picture is loaded, so that a picture with nothing but skipped regions is
      // never decoded.
      if ((face.region.AssignFlags & 2) && !withPoints) continue;
      // Decoded at the first face that needs it and kept for the others. A picture that cannot be
      // loaded ends only its own faces; the walk goes on with the next picture and does not count
      // as failed.
      if (!loaded && !(loaded = LoadPicture(path, picture))) break;
      const float corners[4] = {face.region.X1, face.region.Y1, face.region.X2, face.region.Y2};
      POINT p{}, q{};
      picture.geometry->UneditedRectToEdited(corners, p, q);
      const LONG hx = (q.x - p.x) / 2, hy = (q.y - p.y) / 2;
      // The radius is half the diagonal, so the square encloses the circle through the corners.
      // From p (100, 100) and q (160, 180) come the halves 30 and 40, the radius 50, the centre
      // (130, 140) and the square (80, 90, 180, 190).
      const LONG r = static_cast<LONG>(std::sqrt(static_cast<double>(hx) * hx + static_cast<double>(hy) * hy));
      const LONG cx = p.x + hx, cy = p.y + hy;
      const int square[4] = {static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
                             static_cast<int>(cy + r)};
      CLentixBmp bitmap(PackedDibBits(picture.dib.get()), picture.dib->biWidth, picture.dib->biHeight);
      const int result = AddFaceToMirvoRebuild(bitmap, square, face.personId);
      if (result == 1) {
        CString question;
        question.Format(ProgramText(59803,
                                    "Photo file: \"%s\".\n\nThe face assigned to person \"%s\" could not be "
                                    "extracted.\n\nClick on \"yes\" if you would like to cancel the process, or "
                                    "click on \"no\" if you would like to complete restoration with errors.")
                            .GetString(),
                        path.c_str(), face.personName.c_str());
        // Yes abandons the whole rebuild; No leaves out this face and goes on.
        if (AskQuestion(question.GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
          cancelled = true;
          break;
        }
      } else if (result != 0) {
        failed = true;
        break;
      }
    }
    if (window) window->PumpProgressMessage();
  }
  if (cancelled) {
    CancelMirvoRebuild();
    close();
    return false;
  }
  // A walk that stopped on an error saves nothing: the old database stays
  // and the failure is said as such.
  if (failed || !FinishMirvoRebuild()) {
    // After a failed walk the finishing step was never called, so the state is still filled and
    // has to be emptied here. After a finish without a queued save this call finds it empty
    // already.
    CancelMirvoRebuild();
    close();
    if (showResult) MirvoRebuildTell(64499, "The Mirvo database could not be created.");
    return false;
  }
  // Success means that the save was queued; the save thread writes the files on its own time.
  close();
  if (showResult) MirvoRebuildTell(64498, "The new Mirvo database has been created successfully.");
  return true;
}
