/*
 * Builds the short display strings for one file record: type, categories, date and photo edits.
 * Each function reads what it needs and keeps nothing between calls. PhotoEffectsSummary collects
 * a picture's edit values and hands them to PhotoEditsText, which works on plain numbers alone.
 * Date and edits fall back to a dashed placeholder, whereas type and categories can come back
 * empty.
 */
#include "navigator/pages/FileInfoTexts.h"

#include "files/model/CFileInfo.h"
#include "files/paths/PathTexts.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "mediadb/categories/CCategoryList.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace fileinfotexts {
namespace {

constexpr char kNone[] = "----";
constexpr UINT kPictureClass = 3;
constexpr int kDisplayDateStyle = 3;

}  // namespace

CString PhotoEditsText(const PhotoEdits& edits) {
  // The casts cut toward zero: a crop of 0.509 shows as 50, and a rotation of 0.9 counts as none.
  const int a = static_cast<int>(edits.cropWidth * 100);
  const int b = static_cast<int>(edits.cropHeight * 100);
  const int rotation = static_cast<int>(edits.rotation);
  CString text;
  // Equal sides share one number; 100 and 50 give "100% x50% ", and 100 with 100 writes nothing.
  if (a != 100 && a == b)
    text.Format("%i%% ", a);
  else if (a != 100 || b != 100)
    text.Format("%i%% x%i%% ", a, b);
  if (rotation != 0) {
    CString turn;
    turn.Format("@: %i\xC2\xB0 ", rotation);
    text += turn;
  }
  if (edits.gamma != 0 || edits.contrast != 0 || edits.brightness != 0) text += text.IsEmpty() ? "on" : ", FX on";
  return text.IsEmpty() ? CString(kNone) : text;
}

CString PhotoEffectsSummary(const CFileInfo& record) {
  if (record.GetMediaClass() != kPictureClass) return kNone;
  CTessoJpxFile side(record.GetPath());
  PhotoEdits edits;
  edits.cropWidth = side.GetCropWidth();
  edits.cropHeight = side.GetCropHeight();
  edits.rotation = side.GetRotation();
  edits.gamma = side.GetGamma();
  edits.contrast = side.GetContrast();
  edits.brightness = side.GetBrightness();
  return PhotoEditsText(edits);
}

CString TypeText(const CFileInfo& record) {
  const CString name = record.GetDisplayName();
  // The last dot decides: "a.tar.gz" gives "gz", while a name without a dot gives an empty
  // extension.
  const int dot = name.ReverseFind('.');
  const CString extension = dot >= 0 ? name.Mid(dot + 1) : CString();
  CString text;
  if (record.m_visualFlags & CVisualInfo::SizeValid)
    text.Format("%s, %i x %i", extension.GetString(), static_cast<int>(record.m_width),
                static_cast<int>(record.m_height));
  else
    text = extension;
  return text;
}

CString CategoriesText(const CFileInfo& record) {
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (!handler.IsOpen()) return CString();
  DbRef<rvdba::IRVDBDataSet> row;
  // A failed query and a successful one without a row both end in an empty text.
  if (!handler.QueryFileRecord(&record, row.Put(), CDatabaseHandler::GetFileInfoColumns()) || !row)
    return CString();
  CCategoryList* categories = CDatabaseHandler::ReadCategories(row.get());
  if (!categories) return CString();
  CString text;
  for (const auto& entry : *categories) {
    // Null entries are skipped before the separator is added, so they leave no stray comma.
    if (!entry.second) continue;
    if (!text.IsEmpty()) text += ", ";
    text += entry.second->GetName();
  }
  // The list is released here once its names are copied; the returns above leave before there is a
  // list to release.
  categories->Release();
  return text;
}

CString DateText(const CFileInfo& record) {
  const SYSTEMTIME* date = record.GetDate();
  CString text;
  if (!date || !FormatSystemTimeToCString(*date, text, kDisplayDateStyle)) return kNone;
  return text;
}

}  // namespace fileinfotexts
