// What the face recognition dialog does with faces: finding them when a
// picture is shown, searching the persons that look like one, naming the
// confirm button, and the commands that confirm a face, make a new person
// for it, reject it, draw a missing one and train the face database.
//
// A confirmation stands only when both traces were written: the picture's
// assignment with its face region in the media database and the face in
// the face database. When the face database refuses the face, the
// assignment is taken back and the user is told, so that the photo's face
// stays unconfirmed instead of looking learnt.
#include <algorithm>
#include <set>
#include <vector>

#include "app/runtime/AppServices.h"
#include "browser/categories/CYVCategoryItem.h"
#include "faces/binding/MirvoBinding.h"
#include "faces/detection/CMirvoDetectionLoop.h"
#include "faces/detection/CMirvoPhotoGeometry.h"
#include "faces/dialogs/CFaceSelectDlg.h"
#include "faces/dialogs/CMirvoDlg.h"
#include "faces/dialogs/CMirvoPersonsListbox.h"
#include "faces/dialogs/FaceProgress.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/sidefile/CJpxFile.h"
#include "libs/lentix/IGXRContainer.h"
#include "libs/lentix/IGXRDatabase.h"
#include "libs/lentix/IGXRManager.h"
#include "libs/lentix/IGXRT_IdsVec.h"
#include "libs/lentix/IGXRXtr.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/RectFunctions.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kUsageCategory = 8;
constexpr UINT kNotExtractedText = 59801, kDrawFaceText = 64262, kDetectingText = 64281, kSearchingText = 64282,
               kMirvoDlgFacesNoDatabaseText = 64283, kDetectAgainText = 64284, kSearchErrorText = 64285,
               kReassignText = 64290, kSamePersonText = 64291, kSuggestionLabel = 64292, kAssignCaption = 64293,
               kAssignedCaption = 64294, kNoAssignCaption = 64295, kNoMatchText = 64296, kFewFacesText = 64530;
constexpr UINT kProgramFlag = 0x20000000;

// The counters are created on the first call and shared by all later dialogs. A name that matches
// none of the first four, CountPictures among them, raises the picture counter.
void Count(const char* name, int by = 1) {
  static CCRMInt apply(kUsageCategory, "Apply");
  static CCRMInt noFace(kUsageCategory, "NoFace");
  static CCRMInt addFace(kUsageCategory, "AddFace");
  static CCRMInt found(kUsageCategory, "CountFoundFaces");
  static CCRMInt pictures(kUsageCategory, "CountPictures");
  const std::string n = name;
  CCRMInt& counter = n == "Apply" ? apply : n == "NoFace" ? noFace : n == "AddFace" ? addFace
                                         : n == "CountFoundFaces" ? found : pictures;
  for (int i = 0; i < by; ++i) ++counter;
}

// A face has no other id on the screen than its box: this comparison ties the items in m_faces to
// the boxes of the main picture, so both must hold exactly the same four numbers.
bool MirvoDlgFacesEqual(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

CString FaceText(UINT id, const char* fallback) { return ProgramText(id, fallback); }

// Hands IDNO along with a yes/no question and IDOK with a plain notice. The test works because
// MB_OK is 0 and MB_YESNO has a bit of its own.
int MirvoDlgFacesTell(CWnd* parent, UINT id, const char* fallback, UINT flags) {
  return InfoMessageBox(FaceText(id, fallback).GetString(), 0, flags, (flags & MB_YESNO) ? IDNO : IDOK, parent, nullptr);
}

// What adding a face to the face database came to.
enum class Added { kAdded, kKnown, kNotExtracted, kFailed };

// Members are destroyed in reverse order, so the container goes before the extractor and the
// extractor before the manager. The result starts as an error, which makes each early return of
// Extract count as a failure.
struct Extraction {
  MirvoRef<IGXRManager> manager;
  MirvoRef<IGXRXtr> extractor;
  MirvoRef<IGXRContainer> container;
  EGXRReturn result = GXR_Error;
};

// Turns a face into the container that searching and adding work with. A face of mode 1 is
// extracted by its position, any other by its face points, and that only if the caller allows it;
// otherwise the answer is GXR_NoFaceFound.
Extraction Extract(const CFaceBoxItem& face, IGXRBitmap& picture, bool pointsAllowed) {
  Extraction out;
  IGXRManager* manager = nullptr;
  GetFaceDetectorAndManager(nullptr, &manager);
  // Put into its holder at once, so that each return below releases it.
  out.manager.reset(manager);
  if (!out.manager) return out;
  IGXRXtr* extractor = nullptr;
  if (out.manager->CreateExtractor(static_cast<IGXRManager::E_GXR_Type>(GetMirvoDBType()), extractor, nullptr,
                                   GetMirvoDBParam()) != GXR_Ok)
    return out;
  out.extractor.reset(extractor);
  IGXRContainer* container = nullptr;
  if (face.GetMode() == 1) {
    S_Position position{};
    face.GetPosition(position);
    out.result = out.extractor->ExtractByPosition(container, picture, nullptr, position);
  } else if (pointsAllowed) {
    S_FacePoints points{};
    face.GetFacePoints(points);
    out.result = out.extractor->ExtractByPoints(container, picture, nullptr, points);
  } else {
    out.result = GXR_NoFaceFound;
  }
  // Taken over whatever the result was, so that a container handed out by a failed extraction is
  // released too.
  out.container.reset(container);
  // Success without a container becomes an error. Callers may therefore use the container after
  // checking only the result.
  if (out.result == GXR_Ok && !out.container) out.result = GXR_Error;
  return out;
}

// Holds the database lock for a block, so that each way out of it unlocks. Copying is ruled out
// because a copy would unlock a second time.
class MirvoLock {
 public:
  MirvoLock() { LockMirvoDatabase(); }
  ~MirvoLock() { UnlockMirvoDatabase(); }
  MirvoLock(const MirvoLock&) = delete;
  MirvoLock& operator=(const MirvoLock&) = delete;
};

}  // namespace

void CMirvoDlg::RaiseAboveVeil() {
  // The veil over the main window comes back on top when a dialog opened
  // from this one ends; it would take this dialog's clicks.
  if (m_hWnd) ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The key under which the persons list finds the person of a face. It is built from the stored
// position, the rotation and the mode, not from the box on the screen, so it does not depend on
// the size at which the photo is shown.
rvdba::RVDBAssignROI CMirvoDlg::KeyOf(const CFaceBoxItem& face) const {
  const float* p = face.GetStoredPosition();
  return rvdba::RVDBAssignROI(p[0], p[1], p[2], p[3], static_cast<float>(face.GetRotation()),
                              face.GetMode() == 1 ? 1 : 2);
}

// Hands out a copy, which stays valid when m_faces changes afterwards. When no face has this box,
// the caller's item is left as it was.
bool CMirvoDlg::FindFaceItem(const RECT& box, CFaceBoxItem& out) const {
  for (const CFaceBoxItem& face : m_faces)
    if (MirvoDlgFacesEqual(face.GetBox(), box)) {
      out = face;
      return true;
    }
  return false;
}

// Keeps the item list and the picture's boxes in step and leaves the new face selected and zoomed.
// After adding several, the last one is selected, which is why LoadFacesOfPhoto goes back to the
// first.
void CMirvoDlg::AddFaceItem(const CFaceBoxItem& face) {
  m_faces.push_back(face);
  m_mainPicture.AddFaceBox(face.GetBox());
  m_mainPicture.SelectBox(face.GetBox());
  m_facePicture.ShowZoom(m_mainPicture, m_mainPicture.GetSelectedBox());
}

// Removes the item only; the callers also take the box out of the main picture. A box without an
// item changes nothing.
void CMirvoDlg::RemoveFaceItem(const RECT& box) {
  auto at = std::find_if(m_faces.begin(), m_faces.end(), [&](const CFaceBoxItem& f) { return MirvoDlgFacesEqual(f.GetBox(), box); });
  if (at != m_faces.end()) m_faces.erase(at);
}

// ---------------------------------------------------------------- faces of a picture

void CMirvoDlg::LoadFacesOfPhoto() {
  m_faces.clear();
  Count("CountPictures");
  // Without a picture, its geometry or an open media database, the photo is shown with no faces.
  if (!m_current || !m_geometry) return;
  CDatabaseHandler& database = TheDatabaseHandler();
  if (!database.EnsureOpen()) return;
  const SIZE photo = m_mainPicture.GetPictureSize();
  const double rotation = CJpxFile(m_current->GetPath()).GetRotation();
  int stored = 0;
  // Each AddFaceItem selects its box, so drawing stays off until all are in; otherwise every face
  // would be drawn as the selected one in turn.
  m_mainPicture.EnableBoxDrawing(false);
  DbRef<rvdba::IRVDBDataSet> row;
  int fileId = 0;
  // A picture without a record in the database is no error here: nothing is read, and the
  // detection below takes over.
  if (database.QueryFileRecord(m_current, row.Put(), rvdba::RVDBF_C_FileID) && row && !DbFailed(row->GetFileID(&fileId))) {
    DbRef<rvdba::IRVDBCategoryList> categories;
    if (!DbFailed(row->GetCategories(categories.Put())) && categories) {
      for (;;) {
        DbRef<rvdba::IRVDBCategory> category;
        if (categories->Fetch(category.Put()) != rvdba::RVDB_OK || !category) break;
        rvdba::RVDBAssignROI region;
        // A category counts only with this flag bit set and a region for this very file. The
        // others are passed over, while the end of the list or a failed Fetch ends the loop.
        if (!(category->GetFlags() & 1) || category->GetAssignROI(fileId, &region) != rvdba::RVDB_OK) continue;
        const float position[4] = {region.X1, region.Y1, region.X2, region.Y2};
        CFaceBoxItem face;
        face.Reset(m_geometry.get());
        // A region that cannot be placed on the shown photo gets no box and is not counted. If
        // that holds for all of them, the photo is treated like one without stored faces.
        if (face.InitFromStored(m_geometry.get(), photo, rotation, position)) {
          AddFaceItem(face);
          ++stored;
        }
      }
    }
  }
  m_mainPicture.EnableBoxDrawing(true);
  // One stored face is enough to skip the detection: a photo with one confirmed and three
  // unconfirmed faces opens with one box.
  if (stored > 0) {
    m_mainPicture.SelectFirstBox();
    m_facePicture.ShowZoom(m_mainPicture, m_mainPicture.GetSelectedBox());
    SearchSimilarFaces(nullptr);
    return;
  }
  {
    CString text;
    text.Format(FaceText(kDetectingText, "\"%s\" is searching for faces. This may take a few minutes.").GetString(),
                GetVersionProductName().GetString());
    FaceProgress progress(text.GetString());
    CWaitCursor wait;
    m_mainPicture.EnableBoxDrawing(false);
    std::list<TMirvoRect> rects;
    double detected = 0;
    // Blocks until the loop has the result for this photo, hence the progress notice and the wait
    // cursor. Without a loop the list stays empty and the photo counts as one without faces.
    if (m_detection) m_detection->WaitForDetection(m_current->GetPath(), rects, detected);
    if (!rects.empty()) {
      Count("CountFoundFaces", static_cast<int>(rects.size()));
      for (const TMirvoRect& r : rects) {
        CFaceBoxItem face;
        face.Reset(m_geometry.get());
        face.InitFromDetection(m_geometry.get(), detected, photo, r);
        // Detected faces live in m_faces only. Nothing is written to the media database until the
        // user assigns a person.
        AddFaceItem(face);
      }
      m_mainPicture.EnableBoxDrawing(true);
      m_mainPicture.SelectFirstBox();
      m_facePicture.ShowZoom(m_mainPicture, m_mainPicture.GetSelectedBox());
      SearchSimilarFaces(nullptr);
    } else {
      // With no face to name, no person may stay selected from the photo before.
      m_persons->SelectAll(false);
      Count("NoFace");
    }
  }
  // Also covers the case without any face, in which drawing is still off at this point.
  m_mainPicture.EnableBoxDrawing(true);
  m_mainPicture.RedrawBoxes();
}

void CMirvoDlg::SearchSimilarFaces(const RECT* boxArgument) {
  // Null stands for the selected box. MoveToFace passes the box itself, because it searches before
  // it selects.
  const RECT box = boxArgument ? *boxArgument : m_mainPicture.GetSelectedBox();
  CFaceBoxItem face;
  if (::IsRectEmpty(&box) || !FindFaceItem(box, face)) return;
  // A face that has its person needs no search: that person is selected and shown, and the order
  // of the list stays.
  if (CYVCategoryItem* person = m_persons->FindPersonOfFace(m_current, KeyOf(face))) {
    m_persons->SelectAll(false);
    m_persons->SelectItem(person, true, false);
    m_persons->EnsureItemVisible(person);
    return;
  }
  // Becomes true only when the search leaves a person selected. Otherwise the selection is cleared
  // at the end, so that the captions do not offer the person of the face before.
  bool kept = false;
  {
    FaceProgress progress(FaceText(kSearchingText, "Searching for similar faces in the Mirvo database...").GetString());
    // For a search, face points are accepted whatever the setting says that governs adding a face.
    Extraction extracted = Extract(face, m_mainPicture, true);
    if (extracted.result == GXR_Ok && m_database) {
      // Persons given to the picture's other faces go last.
      std::set<int32_t> elsewhere;
      for (const CFaceBoxItem& other : m_faces)
        if (!MirvoDlgFacesEqual(other.GetBox(), box))
          if (CYVCategoryItem* assigned = m_persons->FindPersonOfFace(m_current, KeyOf(other)))
            if (rvdba::IRVDBCategory* category = assigned->GetCategory()) elsewhere.insert(category->GetID());
      MirvoLock lock;
      IGXRT_IdsVec* found = nullptr;
      if (m_database->IsTrained() && m_database->Search(extracted.container.get(), 0, 0, found) == GXR_Ok && found) {
        MirvoRef<IGXRT_IdsVec> results(found);
        std::vector<int32_t> first, second;
        // Only the hits before the first free person are put back. With hits 5, 7, 9 and persons 5
        // and 9 on other faces, 5 is put back, 7 ends the check and 9 keeps its place: the order
        // becomes 7, 9, 5.
        bool checking = true;
        for (int i = 0; i < results->Count(); ++i) {
          S_FacePerson hit{};
          // A hit that cannot be read is left out; the rest still count.
          if (results->Get(i, hit) != GXR_Ok) continue;
          if (checking && elsewhere.count(hit.personId)) {
            second.push_back(hit.personId);
            continue;
          }
          checking = false;
          first.push_back(hit.personId);
        }
        first.insert(first.end(), second.begin(), second.end());
        if (!first.empty() && m_persons->GetItemCount() > 0) {
          m_persons->MoveSuggestionsToTop(first);
          if (CRV_RVTLCViewItem* selected = m_persons->GetFirstSelectedItem()) {
            m_persons->EnsureItemVisible(selected);
            kept = true;
          }
        }
      } else if (m_database->IsTrained()) {
        MirvoDlgFacesTell(this, kSearchErrorText, "Error extracting features.", MB_OK | MB_ICONERROR);
      }
    } else if (extracted.result == GXR_NoFaceFound && GetMirvoNotGoodNotify()) {
      MirvoDlgFacesTell(this, kNotExtractedText, "This face cannot be extracted.", MB_OK | MB_ICONERROR);
    }
  }
  if (!kept) m_persons->SelectAll(false);
}

// Gives the main picture the text for a box. An assigned face gets the person's name; any other
// gets the person selected in the list, as a question, and is marked as a suggestion. False means
// there is no name to show.
bool CMirvoDlg::GetFaceCaption(const RECT& box, CString& text, bool& suggestion) {
  suggestion = false;
  CFaceBoxItem face;
  if (!m_persons || !FindFaceItem(box, face)) return false;
  CYVCategoryItem* person = m_persons->FindPersonOfFace(m_current, KeyOf(face));
  if (!person) {
    person = m_persons->GetSelectedPerson();
    suggestion = true;
  }
  rvdba::IRVDBCategory* category = person ? person->GetCategory() : nullptr;
  if (!category) return false;
  const char* name = category->GetName() ? category->GetName() : "";
  if (suggestion)
    text.Format(FaceText(kSuggestionLabel, "Is that \"%s\"?").GetString(), name);
  else
    text = name;
  return true;
}

// The confirm button's caption is worked out once for each selected box. Whoever changes the
// assignment or the selected person while the box stays the same must call ClearCaptionCache
// first, or the old caption remains.
void CMirvoDlg::UpdateAssignCaption() {
  if (!m_initialised || !m_persons) return;
  const RECT box = m_mainPicture.GetSelectedBox();
  if (::IsRectEmpty(&box)) return;
  // A cleared cache holds an empty box, which cannot equal the selected one, since empty
  // selections have returned above.
  if (!MirvoDlgFacesEqual(box, m_cachedBox)) {
    CFaceBoxItem face;
    CYVCategoryItem* person = FindFaceItem(box, face) ? m_persons->FindPersonOfFace(m_current, KeyOf(face)) : nullptr;
    m_cachedSuggestion = person == nullptr;
    if (!person) person = m_persons->GetSelectedPerson();
    rvdba::IRVDBCategory* category = person ? person->GetCategory() : nullptr;
    m_cachedUnassignable = category == nullptr;
    if (category) {
      m_cachedCaption.Format(m_cachedSuggestion ? FaceText(kAssignCaption, "Assign \"%s\"").GetString()
                                                : FaceText(kAssignedCaption, "That is \"%s\"").GetString(),
                             category->GetName() ? category->GetName() : "");
    } else {
      m_cachedCaption = FaceText(kNoAssignCaption, "Assignment not possible");
      // The hint comes at most once in the life of the dialog, however many faces find no person.
      if (m_hintPending) {
        m_hintPending = false;
        PostMessage(kNoMatchHintMessage, 0, 0);
      }
    }
    m_cachedBox = box;
  }
  SetDlgItemText(kFaceFound, m_cachedCaption);
}

// ---------------------------------------------------------------- the face database

bool CMirvoDlg::AddFaceToDatabase(const RECT& box, int personId) {
  CFaceBoxItem face;
  if (!m_database || !FindFaceItem(box, face)) return false;
  // Here a setting decides whether a face known only by its points may enter the database.
  Extraction extracted = Extract(face, m_mainPicture, GetMirvoSFFaceInsert());
  Added outcome = Added::kNotExtracted;
  if (extracted.result == GXR_Ok) {
    // Held over the search, the adding and the training as one step, and released before the save
    // request and the message boxes, which may stay open for long.
    MirvoLock lock;
    IGXRT_IdsVec* found = nullptr;
    bool known = false;
    if (m_database->IsTrained() && m_database->Search(extracted.container.get(), 0, 0, found) == GXR_Ok && found) {
      MirvoRef<IGXRT_IdsVec> results(found);
      S_FacePerson best{};
      // A best hit with the value 0 is taken as this very face: it is in the database already and
      // is not added a second time.
      known = results->Count() > 0 && results->Get(0, best) == GXR_Ok && best.value == 0.0f;
    }
    if (known) {
      outcome = Added::kKnown;
    } else {
      // The number is used up before the outcome is known, so a failed add leaves a gap instead of
      // a number given twice. If the next number is 7, this face gets 7 and the store is told 8.
      const int number = m_nextFaceNumber++;
      MarkMirvoDatabaseChanged(m_nextFaceNumber);
      outcome = m_database->AddFeature(extracted.container.get(), static_cast<unsigned>(number), personId) == GXR_Ok
                    ? Added::kAdded
                    : Added::kFailed;
      // The counter has been raised already: training starts when it reaches 3, the same limit
      // that OnTrain asks for.
      if (outcome == Added::kAdded && m_nextFaceNumber > 2 && m_alwaysTrain) m_database->Train();
    }
  }
  if (outcome == Added::kAdded) RequestMirvoSave(nullptr, nullptr, -1, false);
  if (outcome == Added::kNotExtracted && GetMirvoNotGoodNotify())
    MirvoDlgFacesTell(this, kNotExtractedText, "This face cannot be extracted.", MB_OK | MB_ICONERROR);
  if (outcome == Added::kFailed)
    MirvoDlgFacesTell(this, kMirvoDlgFacesNoDatabaseText, "The Mirvo database could not be loaded.", MB_OK | MB_ICONERROR | kProgramFlag);
  return outcome != Added::kFailed;
}

// ---------------------------------------------------------------- commands

void CMirvoDlg::OnFaceFound() {
  const RECT box = m_mainPicture.GetSelectedBox();
  CFaceBoxItem face;
  CYVCategoryItem* selected = m_persons ? m_persons->GetSelectedPerson() : nullptr;
  if (::IsRectEmpty(&box) || !selected || !FindFaceItem(box, face)) {
    MirvoDlgFacesTell(this, kNoMatchText,
         "The selected face could not be automatically assigned to anyone from the person list. Please select an "
         "entry from the person list or create a new person and assign the face to him/her automatically.",
         MB_OK | MB_ICONINFORMATION | kProgramFlag);
    return;
  }
  rvdba::RVDBAssignROI key = KeyOf(face);
  // Marks in the key that the person came from the suggestions; the lookups and the assignment
  // below all use this same key.
  if (m_persons->IsSuggestedPerson(selected)) key.AssignFlags += 4;
  CYVCategoryItem* assigned = m_persons->FindPersonOfFace(m_current, key);
  if (!assigned) {
    if (!m_persons->AssignSelectedPerson(m_current, key)) return;
    // Looked up again, so that the category used for learning is the one that now really carries
    // the face.
    CYVCategoryItem* person = m_persons->FindPersonOfFace(m_current, key);
    rvdba::IRVDBCategory* category = person ? person->GetCategory() : nullptr;
    if (!category) {
      // Without a category there is nothing to learn; the next refill of the list redraws only the
      // boxes.
      m_refreshMode = 1;
    } else if (m_database) {
      bool added = false;
      {
        FaceProgress progress(FaceText(kSearchingText, "Searching for similar faces in the Mirvo database...").GetString());
        added = AddFaceToDatabase(box, category->GetID());
      }
      if (!added) {
        // The face is not learnt: the picture's assignment goes again.
        category->UnassignFile(m_current->GetPath(), 0);
        // The box is still the same, so without this the button would keep a caption that no
        // longer fits.
        ClearCaptionCache();
        m_mainPicture.RedrawBoxes();
        UpdateAssignCaption();
        return;
      }
      // During a reassignment the outer call clears the cache once this inner one has returned.
      if (!m_reassigning) ClearCaptionCache();
      // The next refill of the list need not touch the picture, because the boxes are redrawn at
      // the end of this method.
      m_refreshMode = 0;
    }
  } else if (!m_reassigning) {
    rvdba::IRVDBCategory* was = assigned->GetCategory();
    rvdba::IRVDBCategory* chosen = selected->GetCategory();
    // Choosing the person the face already has changes nothing; the user is only told.
    if (assigned == selected || !was || !chosen) {
      MirvoDlgFacesTell(this, kSamePersonText, "You have assigned this persion to this face already.", MB_OK | MB_ICONINFORMATION);
    } else if (MirvoDlgFacesTell(this, kReassignText,
                    "You're trying to assign a face someone to whom a face has already been assigned. This can "
                    "negatively influence face identification.\n\nDo you want to assign it anyway?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES &&
               !rvdba::IsNegative(was->UnassignFile(m_current->GetPath(), 0))) {
      m_reassigning = true;
      OnFaceFound();
      m_reassigning = false;
      ClearCaptionCache();
      // The inner call has already moved on to the next face and counted, so the rest must not run
      // twice.
      return;
    }
  }
  m_mainPicture.RedrawBoxes();
  // Goes on to the next face and puts the focus on the confirm button, so that the faces of a
  // photo can be confirmed one after another with the same key.
  OnNextFace();
  UpdateAssignCaption();
  Count("Apply");
}

// Creates a person for the selected face, assigns it and learns the face. Unlike OnFaceFound it
// stays on this face afterwards, so that the user sees the new name on it.
void CMirvoDlg::OnNewPerson() {
  const RECT box = m_mainPicture.GetSelectedBox();
  CFaceBoxItem face;
  if (!m_persons || ::IsRectEmpty(&box) || !FindFaceItem(box, face)) return;
  const rvdba::RVDBAssignROI key = KeyOf(face);
  if (CYVCategoryItem* assigned = m_persons->FindPersonOfFace(m_current, key)) {
    if (MirvoDlgFacesTell(this, kReassignText,
             "You're trying to assign a face someone to whom a face has already been assigned. This can negatively "
             "influence face identification.\n\nDo you want to assign it anyway?",
             MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    rvdba::IRVDBCategory* category = assigned->GetCategory();
    // If the old person cannot be taken off the face, no new one is created, since the face would
    // then have two.
    if (!category || rvdba::IsNegative(category->UnassignFile(m_current->GetPath(), 0))) return;
  }
  RECT faceRect{};
  face.GetFaceRect(faceRect);
  CYVCategoryItem* person = m_persons->CreatePersonForFace(m_mainPicture.GetPicture(), faceRect);
  RaiseAboveVeil();
  if (!person) return;
  // Assigns whoever is selected in the list, so it relies on the new person being selected by now.
  if (!m_persons->AssignSelectedPerson(m_current, key)) return;
  if (rvdba::IRVDBCategory* category = person->GetCategory()) {
    bool added = false;
    {
      FaceProgress progress(FaceText(kSearchingText, "Searching for similar faces in the Mirvo database...").GetString());
      added = AddFaceToDatabase(box, category->GetID());
    }
    // The same rule as in OnFaceFound: a face that could not be added loses its assignment, though
    // the new person stays in the list.
    if (!added) category->UnassignFile(m_current->GetPath(), 0);
  }
  m_persons->EnsureItemVisible(person);
  ClearCaptionCache();
  m_mainPicture.RedrawBoxes();
  UpdateAssignCaption();
}

// Rejects the selected face: its assignment, its item and its box go, and the next selected face
// is shown.
void CMirvoDlg::OnNoFace() {
  const RECT box = m_mainPicture.GetSelectedBox();
  if (::IsRectEmpty(&box)) return;
  bool removed = false;
  CFaceBoxItem face;
  // The person must be looked up before the item is removed, because the key is built from the
  // item.
  if (FindFaceItem(box, face))
    if (CYVCategoryItem* assigned = m_persons->FindPersonOfFace(m_current, KeyOf(face)))
      if (rvdba::IRVDBCategory* category = assigned->GetCategory())
        removed = !rvdba::IsNegative(category->UnassignFile(m_current->GetPath(), 0));
  RemoveFaceItem(box);
  m_mainPicture.RemoveFaceBox(box);
  ClearCaptionCache();
  if (!ShowSelectedFace()) {
    // Asked only when the last box is gone and an assignment was really taken back. A rejected
    // face that had no person just leaves the photo empty.
    if (removed && MirvoDlgFacesTell(this, kDetectAgainText,
                        "You have deleted all categories that were assigned to this picture.\nDo you want to have "
                        "the faces automatically recognized again?",
                        MB_YESNO | MB_ICONQUESTION | kProgramFlag) == IDYES)
      LoadFacesOfPhoto();
    else
      m_persons->SelectAll(false);
  }
  UpdateButtons();
}

bool CMirvoDlg::ShowSelectedFace() {
  const RECT box = m_mainPicture.GetSelectedBox();
  m_mainPicture.Invalidate();
  // An empty selection after a removal means no box is left; the caller decides what follows.
  if (::IsRectEmpty(&box)) {
    m_facePicture.Clear();
    return false;
  }
  m_facePicture.ShowZoom(m_mainPicture, box);
  SearchSimilarFaces(nullptr);
  return true;
}

void CMirvoDlg::OnTrain() {
  // The counter holds the next number to give, so with numbers 0 and 1 given it is 2 and training
  // is refused; from 3 on it is allowed.
  if (m_nextFaceNumber < 3) {
    MirvoDlgFacesTell(this, kFewFacesText, "There are only a few faces left in the database that can be used for learning.",
         MB_OK | MB_ICONWARNING);
    return;
  }
  if (!m_database) return;
  EGXRReturn result = GXR_Error;
  {
    CWaitCursor wait;
    FaceProgress progress(FaceText(kSearchingText, "Searching for similar faces in the Mirvo database...").GetString());
    MirvoLock lock;
    result = m_database->Train();
    // Training gives out no face number, so -1 is passed where AddFaceToDatabase passes its new
    // counter.
    if (result == GXR_Ok) MarkMirvoDatabaseChanged(-1);
  }
  if (result != GXR_Ok) {
    MirvoDlgFacesTell(this, kMirvoDlgFacesNoDatabaseText, "The Mirvo database could not be loaded.", MB_OK | MB_ICONERROR);
    return;
  }
  RequestMirvoSave(nullptr, nullptr, -1, false);
}

// Only starts the drawing. The finished rectangle arrives later as kRectDrawnMessage in
// OnFaceRectDrawn, which enables the button again; until then a second start from the button is
// ruled out.
void CMirvoDlg::OnSelectNewFace() {
  if (CWnd* button = GetDlgItem(kSelectNewFace)) button->EnableWindow(FALSE);
  MirvoDlgFacesTell(this, kDrawFaceText, "Select the face using the cursor.", MB_OK | MB_ICONINFORMATION | kProgramFlag);
  m_mainPicture.BeginRubberBand();
}

void CMirvoDlg::OnFaceRectDrawn(WPARAM topLeft, LPARAM bottomRight) {
  if (CWnd* button = GetDlgItem(kSelectNewFace)) button->EnableWindow(TRUE);
  // Each parameter packs a point, x in the lower 16 bits and y in the upper: 0x00500064 gives left
  // or right 100 and top or bottom 80.
  const RECT drawn{static_cast<LONG>(topLeft & 0xFFFF), static_cast<LONG>((topLeft >> 16) & 0xFFFF),
                   static_cast<LONG>(bottomRight & 0xFFFF), static_cast<LONG>((bottomRight >> 16) & 0xFFFF)};
  // The button is enabled again before this test, so that after an empty rectangle the user can
  // simply start over.
  if (::IsRectEmpty(&drawn) || !m_geometry || !m_current) return;
  CFaceSelectDlg select(m_mainPicture, drawn, this);
  const INT_PTR chosen = select.DoModal();
  RaiseAboveVeil();
  if (chosen == IDOK) {
    POINT leftEye{}, rightEye{}, mouth{};
    select.GetPoints(leftEye, rightEye, mouth);
    std::list<TMirvoRect> unused;
    double rotation = CJpxFile(m_current->GetPath()).GetRotation();
    // Only the rotation is wanted here, not the faces found. The value read from the file stands
    // in when there is no loop.
    if (m_detection) m_detection->WaitForDetection(m_current->GetPath(), unused, rotation);
    CFaceBoxItem face;
    face.Reset(m_geometry.get());
    face.InitFromPoints(m_geometry.get(), rotation, m_mainPicture.GetPictureSize(), leftEye, rightEye, mouth);
    AddFaceItem(face);
    // AddFaceItem has selected the new box, so null finds it. The cache is cleared after the
    // search, because the search may have changed the selected person.
    SearchSimilarFaces(nullptr);
    ClearCaptionCache();
    m_mainPicture.RedrawBoxes();
    Count("AddFace");
  } else {
    m_facePicture.Clear();
  }
  UpdateButtons();
}

void CMirvoDlg::OnPreviousFace() { MoveToFace(m_mainPicture.GetPreviousBox(), false); }

// Only this direction moves the focus to the confirm button; going back or clicking a box leaves
// it where it is.
void CMirvoDlg::OnNextFace() { MoveToFace(m_mainPicture.GetNextBox(), true); }

void CMirvoDlg::MoveToFace(const RECT& box, bool focusConfirm) {
  // An empty box means there is no face in that direction, and the current one stays selected.
  if (::IsRectEmpty(&box)) {
    m_mainPicture.RedrawBoxes();
    return;
  }
  // Searched before the box is selected: UpdateButtons works out the caption for the new box from
  // the person selected in the list and keeps it, so the list must already fit the new face.
  SearchSimilarFaces(&box);
  m_mainPicture.SelectBox(box);
  m_facePicture.ShowZoom(m_mainPicture, box);
  UpdateButtons();
  if (CWnd* confirm = focusConfirm ? GetDlgItem(kFaceFound) : nullptr) confirm->SetFocus();
}

void CMirvoDlg::OnFaceBoxClicked(const RECT& box) { MoveToFace(box, false); }

void CMirvoDlg::OnPersonSelChange() {
  // The box is the same but the person is another, which the cache cannot notice by itself.
  ClearCaptionCache();
  UpdateAssignCaption();
  m_mainPicture.RedrawBoxes();
}

bool CMirvoDlg::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  if (delta == 0 || !(LOWORD(wParam) & MK_CONTROL) || !m_persons || !m_persons->GetSafeHwnd()) return false;
  RECT button{};
  // The wheel message carries screen coordinates, as GetWindowRect does, so the two can be
  // compared directly. The macros keep the sign, which matters on a monitor to the left of the
  // main one.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  HWND confirm = ::GetDlgItem(m_hWnd, kFaceFound);
  if (!confirm || !::GetWindowRect(confirm, &button) || !::PtInRect(&button, at)) return false;
  CRV_RVTLCViewItem* first = m_persons->GetFirstChildItem(nullptr);
  if (!first) return false;
  CRV_RVTLCViewItem* current = m_persons->GetFirstSelectedItem();
  // With nothing selected the step starts from the caret item, and without that from the first
  // entry.
  if (!current) current = m_persons->GetCaretItem();
  CRV_RVTLCViewItem* next = nullptr;
  if (!current) {
    next = first;
  } else if (delta < 0) {
    // Towards the user: the next person, after the last the first.
    next = m_persons->GetNextSiblingItem(current);
    if (!next) next = first;
  } else {
    next = m_persons->GetPrevSiblingItem(current);
    // Before the first entry comes the last, which is reached by walking all siblings: in a list
    // of A, B and C, turning the wheel up on A selects C.
    if (!next)
      for (next = first; CRV_RVTLCViewItem* after = m_persons->GetNextSiblingItem(next);) next = after;
  }
  m_persons->SelectAll(false);
  m_persons->SelectItem(next, true, false);
  m_persons->EnsureItemVisible(next);
  // Called directly, so that the caption and the boxes follow without relying on a notice from the
  // list.
  OnPersonSelChange();
  return true;
}

int CMirvoDlg::OnNewItemRequested() {
  OnNewPerson();
  return 1;
}

int CMirvoDlg::OnDeleteItem(CRV_RVTLCViewItem* item) {
  // The cast gives null for an item that is not a person, and for a null item; both go to the part
  // at the end.
  if (auto* person = dynamic_cast<CYVCategoryItem*>(item)) {
    rvdba::IRVDBCategory* category = person->GetCategory();
    if (!category) return 0;
    const int32_t id = category->GetID();
    for (const CFaceBoxItem& face : m_faces) {
      CYVCategoryItem* assigned = m_persons->FindPersonOfFace(m_current, KeyOf(face));
      // Persons are compared by category id, since two list items may stand for the same category.
      if (assigned && assigned->GetCategory() && assigned->GetCategory()->GetID() == id) {
        // Must be a copy: RemoveFaceItem erases the element that face refers to. The loop has to
        // end after it for the same reason, since its iterator is no longer valid.
        const RECT box = face.GetBox();
        RemoveFaceItem(box);
        m_mainPicture.RemoveFaceBox(box);
        break;
      }
    }
    if (m_database) {
      MirvoLock lock;
      m_database->RemoveFeature(static_cast<unsigned>(id));
      MarkMirvoDatabaseChanged(-1);
    }
    return 0;
  }
  // No person was named: the selected face is shown again, or, when there is none, the faces of
  // the photo are loaded anew.
  if (!ShowSelectedFace()) {
    LoadFacesOfPhoto();
  }
  UpdateButtons();
  return 0;
}
