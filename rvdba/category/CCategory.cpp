/*
 * Reads category rows into objects and writes category edits and file assignments back. The public
 * methods check their arguments and then run the database work inside RunWork, mostly in a
 * transaction of its own that is committed last, so leaving early or throwing skips the commit.
 * Outcomes that are not database errors, such as a name clash, travel out of the work in captured
 * variables. The parent, the icon and the last face region asked for are cached in the object, the
 * first two as counted references.
 */
#include "rvdba/category/CCategory.h"

#include <locale>
#include <sstream>

#include "platform/base/Utf8.h"
#include "rvdba/category/CBlobBuffer.h"
#include "rvdba/category/CROIAssing.h"
#include "rvdba/client/FbBlob.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBFileInfo.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

namespace {

// Ends in the middle of a comparison that SelectCategory completes. The column order is the one
// the CCategory constructor reads by number.
constexpr const char* kSelectCategory =
    "SELECT C_CategoryID,C_Category,C_ParentID,C_CategoryFlags,C_CategoryIcon FROM T_Category WHERE C_Category=? "
    "AND C_ParentID";

// The first `count` characters of `name`; a cut never falls inside one.
std::string FirstCharacters(const std::string& name, size_t count) {
  // Counts characters, not bytes: two characters of a name starting with a two-byte letter and
  // then "bc" keep three bytes. SequenceLength must return at least 1 and must not step past the
  // end, here and in CharacterCount.
  const char* start = name.c_str();
  const char* end = start + name.size();
  const char* at = start;
  for (size_t n = 0; n < count && at < end; ++n) at += utf8::SequenceLength(at, end);
  return std::string(start, at);
}

size_t CharacterCount(const std::string& name) {
  const char* at = name.c_str();
  const char* end = at + name.size();
  size_t count = 0;
  for (; at < end; ++count) at += utf8::SequenceLength(at, end);
  return count;
}

// Face regions are stored with six significant digits, the precision the
// stored values have always had.
double SixDigits(float value) {
  // A stream prints six significant digits by default, so 0.12345678 comes back as 0.123457. Both
  // streams use the classic locale, or a global locale with a decimal comma or digit grouping
  // could change the text.
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  std::istringstream back(text.str());
  back.imbue(std::locale::classic());
  double rounded = 0;
  back >> rounded;
  return rounded;
}

// Null data is accepted only with size 0, an empty blob. A negative size must be refused because
// BindBlob casts it to size_t, where it would become huge.
bool IsUsableBuffer(const IRVDBBuffer* buffer) {
  return buffer && buffer->GetSize() >= 0 && (buffer->GetSize() == 0 || buffer->GetData());
}

// Writes the buffer into a new blob of the transaction and binds it.
void BindBlob(fb::FbStatement& statement, fb::FbTransaction& transaction, int param, const IRVDBBuffer& buffer) {
  // The blob has to belong to the transaction that runs the statement, and it is closed before its
  // id is bound.
  fb::FbBlob blob(transaction.Database(), transaction);
  blob.Create();
  blob.Write(buffer.GetData(), static_cast<size_t>(buffer.GetSize()));
  blob.Close();
  statement.SetBlob(param, blob.Id());
}

// The top level needs IS NULL, since a comparison with =NULL is not true for any row; the second
// parameter then does not exist.
void SelectCategory(fb::FbStatement& statement, const std::string& name, int32_t parentId) {
  statement.Prepare(std::string(kSelectCategory) + (parentId ? "=?" : " IS NULL"));
  statement.Set(1, name);
  if (parentId) statement.Set(2, parentId);
  TraceStatement("CCategoryList::Execute_intern: ", statement.Sql());
  statement.Execute();
}

fb::FbStatement NewStatement(fb::FbTransaction& transaction) {
  return fb::FbStatement(transaction.Database(), transaction);
}

// Parameters 1 and 2 are the same in both forms, a region adds 3 to 8. The update afterwards
// clears the two lowest flag bits and keeps the rest: flags 7 become 4. The caller commits.
void InsertAssignment(fb::FbTransaction& transaction, int32_t categoryId, int32_t fileId,
                      const RVDBAssignROI* region) {
  fb::FbStatement statement = NewStatement(transaction);
  if (region) {
    statement.Prepare(
        "INSERT INTO T_CatAssign( C_RefCategoryID,C_RefFileID,C_RefCatAssignDescID) VALUES (?,?,"
        "(SELECT RESULT FROM SP_INS_FACE_DESC2(?,?,?,?,?,?)))");
    statement.Set(3, SixDigits(region->X1));
    statement.Set(4, SixDigits(region->Y1));
    statement.Set(5, SixDigits(region->X2));
    statement.Set(6, SixDigits(region->Y2));
    statement.Set(7, SixDigits(region->Angle));
    statement.Set(8, region->AssignFlags);
  } else {
    statement.Prepare("INSERT INTO T_CatAssign( C_RefCategoryID,C_RefFileID) VALUES (?,?)");
  }
  statement.Set(1, categoryId);
  statement.Set(2, fileId);
  TraceStatement("CCategory::AssignFile_intern", statement.Sql());
  statement.Execute();
  // The file's derived marks are out of date once it belongs to a category.
  statement.Prepare("UPDATE T_Files SET C_FileFlags=bin_and(C_FileFlags,-4) WHERE C_FileID=?;");
  statement.Set(1, fileId);
  TraceStatement("CCategory::AssignFile_intern", statement.Sql());
  statement.Execute();
}

// The file is parameter 1 and the category parameter 2 in both texts, so one pair of Set calls
// serves either.
void DeleteAssignment(fb::FbTransaction& transaction, int32_t categoryId, int32_t fileId, int32_t withChildren) {
  fb::FbStatement statement(
      transaction.Database(), transaction,
      withChildren ? "DELETE FROM T_CatAssign WHERE C_RefFileID=? AND C_RefCategoryID IN "
                     "(SELECT C_CatARefID FROM SP_GET_CAT_AND_CHILDREN(?));"
                   : "DELETE FROM T_CatAssign WHERE C_RefFileID=? AND C_RefCategoryID=?;");
  statement.Set(1, fileId);
  statement.Set(2, categoryId);
  statement.Execute();
}

}  // namespace

// Id and name are required, the other columns may be without a value. A parentId_ of 0 means top
// level throughout this class. The default file id of -1 skips the region columns, which most
// queries here do not select.
CCategory::CCategory(const fb::FbStatement& row, int32_t fileId) {
  if (!row.Get(1, id_)) throw CIBPPExtensionException("CCategory::CCategory", "Error: could not get ID", RVDB_E_FAIL);
  if (!row.Get(2, name_)) throw CIBPPExtensionException("CCategory::CCategory", "Error: could not get Cat", RVDB_E_FAIL);
  row.Get(3, parentId_);
  row.Get(4, flags_);
  std::string icon;
  if (row.Get(5, icon)) {
    icon_ = new CBlobBuffer(std::move(icon));
    icon_->AddRef();
  }
  if (fileId >= 0) region_ = std::make_unique<CROIAssing>(row, 6, fileId);
}

CCategory::~CCategory() {
  if (icon_) icon_->Release();
  if (parent_) parent_->Release();
}

void CCategory::SetParent(IRVDBCategory* parent) {
  // Taking the new reference first keeps the object alive when the same parent is set again.
  if (parent) parent->AddRef();
  if (parent_) parent_->Release();
  parent_ = parent;
}

// Looks for the name under the parent first and inserts only when it is absent; a category found
// keeps its own flags and icon, and those passed in are ignored. A name of 180 characters is
// stored whole, one of 181 is cut to 179. A null `out` is allowed.
uint32_t CCategory::CreateCategory(const char* name, IRVDBCategory* parent, IRVDBBuffer* icon, IRVDBCategory** out,
                                   int32_t flags) {
  if (!name || !*name) return RVDB_E_INVALIDARG;
  if (icon && !IsUsableBuffer(icon)) return RVDB_E_INVALIDARG;
  std::string stored = name;
  if (CharacterCount(stored) > kMaxName) stored = FirstCharacters(stored, kMaxName - 1);
  uint32_t status = RVDB_OK;
  const uint32_t result = RunWork([&] {
    // The retry scope may run the work more than once, so a status from an earlier run must not
    // survive.
    status = RVDB_OK;
    const int32_t parentId = parent ? parent->GetID() : 0;
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement = NewStatement(*transaction);
    auto handOut = [&] {
      if (!out) return;
      CCategory* made = new CCategory(statement);
      made->SetParent(parent);
      made->AddRef();
      *out = made;
    };
    SelectCategory(statement, stored, parentId);
    if (statement.Fetch()) {
      handOut();
      status = RVDB_S_ALREADY_EXISTS;
      return true;
    }
    try {
      statement.Prepare(
          std::string("INSERT INTO T_Category( C_Category,C_ParentID,C_CategoryFlags") + (icon ? ",C_CategoryIcon" : "") +
          ") VALUES (?,?,?" + (icon ? ",?);" : ");"));
      statement.Set(1, stored);
      if (parentId) statement.Set(2, parentId);
      else statement.SetNull(2);
      statement.Set(3, flags);
      if (icon) BindBlob(statement, *transaction, 4, *icon);
      TraceStatement("CCategory::CreateCategory: ", statement.Sql());
      statement.Execute();
    } catch (const fb::FbException& error) {
      // The name can still clash with a unique key although the select above found nothing, for
      // example when another connection has just inserted it. `out` is not set then.
      if (!error.HasEngineCode(RVDB_ENGINE_UNIQUE_KEY)) throw;
      status = RVDB_E_EXISTS;
      return true;
    }
    // The insert does not return the new id, so the row is read back, in the same transaction
    // because it is not committed yet.
    if (out) {
      SelectCategory(statement, stored, parentId);
      if (statement.Fetch()) handOut();
    }
    transaction->Commit();
    return true;
  });
  return result == RVDB_OK ? status : result;
}

// Loads the parent on first use and keeps it. The pointer is borrowed: no reference is added for
// the caller, unlike GetIcon. The result of the work is not passed on, so null can mean top level,
// row not found or a failed read; a later call tries again.
IRVDBCategory* CCategory::GetParent() {
  if (parent_ || parentId_ == 0) return parent_;
  RunWork([&] {
    auto transaction = StartReadTransaction();
    fb::FbStatement statement(
        transaction->Database(), *transaction,
        "SELECT C_CategoryID,C_Category,C_ParentID,C_CategoryFlags,C_CategoryIcon FROM T_Category WHERE C_CategoryID=?");
    statement.Set(1, parentId_);
    TraceStatement("CCategory::GetParent: ", statement.Sql());
    statement.Execute();
    if (statement.Fetch()) SetParent(new CCategory(statement));
    return true;
  });
  return parent_;
}

uint32_t CCategory::GetIcon(IRVDBBuffer** out) {
  if (!out) return RVDB_E_INVALIDARG;
  if (!icon_) return RVDB_E_FAIL;
  // This reference is the caller's to release.
  icon_->AddRef();
  *out = icon_;
  return RVDB_OK;
}

uint32_t CCategory::Delete() {
  return RunWork([&] {
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction, "DELETE FROM T_Category WHERE C_CategoryID=?");
    statement.Set(1, id_);
    TraceStatement("CCategory::Delete", statement.Sql());
    statement.Execute();
    transaction->Commit();
    return true;
  });
}

// A name of 179 characters goes in whole; from 180 on it is cut to 179 and success is reported as
// RVDB_S_NAME_SHORTENED. A clash with a unique key takes precedence over that status. name_ keeps
// the old text.
uint32_t CCategory::Rename(const char* name) {
  if (!name || !*name) return RVDB_E_INVALIDARG;
  std::string stored = name;
  uint32_t status = RVDB_OK;
  if (CharacterCount(stored) >= kMaxName) {
    stored = FirstCharacters(stored, kMaxName - 1);
    status = RVDB_S_NAME_SHORTENED;
  }
  bool clash = false;
  const uint32_t result = RunWork([&] {
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction,
                              "UPDATE T_Category SET C_Category=? WHERE C_CategoryID=?");
    statement.Set(1, stored);
    statement.Set(2, id_);
    TraceStatement("CCategory::Rename", statement.Sql());
    try {
      statement.Execute();
    } catch (const fb::FbException& error) {
      if (!error.HasEngineCode(RVDB_ENGINE_UNIQUE_KEY)) throw;
      clash = true;
      return true;
    }
    transaction->Commit();
    return true;
  });
  if (result != RVDB_OK) return result;
  return clash ? RVDB_E_EXISTS : status;
}

// Walks from the new parent up to the root and refuses when it meets this category. With 1 above 2
// above 3, moving 1 under 3 visits 3, 2 and 1 and is refused; moving a category under itself stops
// at the first step. A null parent stores NULL and makes the category top level.
uint32_t CCategory::Relocate(IRVDBCategory* parent) {
  bool refused = false;
  const uint32_t result = RunWork([&] {
    refused = false;
    const int32_t parentId = parent ? parent->GetID() : 0;
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement = NewStatement(*transaction);
    // A category under its own descendant would make every walk up the tree
    // endless. The walk is bounded in case the stored tree already loops.
    if (parentId) {
      statement.Prepare("SELECT C_ParentID FROM T_Category WHERE C_CategoryID=?");
      int32_t at = parentId;
      for (int steps = 0; at != 0 && steps < 1000000; ++steps) {
        if (at == id_) {
          refused = true;
          return true;
        }
        statement.Set(1, at);
        statement.Execute();
        int32_t up = 0;
        // A missing row or an empty parent column ends the walk like the top level does.
        if (!statement.Fetch() || !statement.Get(1, up)) up = 0;
        // The statement is executed again with the next id, so its cursor is closed first.
        statement.Close();
        at = up;
      }
    }
    statement.Prepare("UPDATE T_Category SET C_ParentID=? WHERE C_CategoryID=?");
    if (parentId) statement.Set(1, parentId);
    else statement.SetNull(1);
    statement.Set(2, id_);
    TraceStatement("CCategory::Relocate", statement.Sql());
    statement.Execute();
    transaction->Commit();
    return true;
  });
  if (result != RVDB_OK) return result;
  return refused ? RVDB_E_INVALIDARG : RVDB_OK;
}

uint32_t CCategory::SetIcon(IRVDBBuffer* icon) {
  if (!IsUsableBuffer(icon)) return RVDB_E_INVALIDARG;
  const uint32_t result = RunWork([&] {
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction,
                              "UPDATE T_Category SET C_CategoryIcon=? WHERE C_CategoryID=?");
    BindBlob(statement, *transaction, 1, *icon);
    statement.Set(2, id_);
    TraceStatement("CCategory::CreateCategory: ", statement.Sql());
    statement.Execute();
    transaction->Commit();
    return true;
  });
  if (result != RVDB_OK) return result;
  // Unlike a rename or a move, a new icon is also taken into this object, but only after the work
  // succeeded. AddRef comes before Release because the caller may pass the icon already held.
  icon->AddRef();
  if (icon_) icon_->Release();
  icon_ = icon;
  return RVDB_OK;
}

// Commits the caller's transaction, so nothing more may be added to it after this call.
void CCategory::AssignFile_intern(fb::FbTransaction& transaction, int32_t fileId, const RVDBAssignROI* region) {
  InsertAssignment(transaction, id_, fileId, region);
  transaction.Commit();
}

uint32_t CCategory::AssignFile(const char* path, const RVDBAssignROI* region) {
  if (!path || !*path) return RVDB_E_INVALIDARG;
  return RunWork([&] {
    auto transaction = StartWriteTransaction();
    // The lookup gets the same transaction, so the commit in AssignFile_intern also covers what it
    // does there.
    const int32_t fileId = CDBFileInfo(path).GetFileID(1, transaction.get());
    AssignFile_intern(*transaction, fileId, region);
    return true;
  });
}

uint32_t CCategory::AssignFileByID(int32_t fileId, const RVDBAssignROI* region) {
  return RunWork([&] {
    auto transaction = StartWriteTransaction();
    AssignFile_intern(*transaction, fileId, region);
    return true;
  });
}

void CCategory::UnassignFile_intern(int32_t fileId, int32_t withChildren) {
  auto transaction = StartWriteTransaction();
  DeleteAssignment(*transaction, id_, fileId, withChildren);
  transaction->Commit();
}

uint32_t CCategory::UnassignFileByID(int32_t fileId, int32_t withChildren) {
  return RunWork([&] {
    UnassignFile_intern(fileId, withChildren);
    return true;
  });
}

uint32_t CCategory::UnassignFile(const char* path, int32_t withChildren) {
  if (!path || !*path) return RVDB_E_INVALIDARG;
  return RunWork([&] {
    UnassignFile_intern(CDBFileInfo(path).GetFileID(0, nullptr), withChildren);
    return true;
  });
}

// The cached region goes first, so that a failed query cannot leave the region of another file
// behind. An invalid region stays cached on purpose of the check in GetAssignROI: the next request
// for this file is answered with RVDB_E_NO_FACE_REGION without a query.
void CCategory::GetAssignROI_intern(int32_t fileId, RVDBAssignROI& out) {
  region_.reset();
  auto transaction = StartWriteTransaction();
  fb::FbStatement statement(
      transaction->Database(), *transaction,
      "SELECT C_GXR_Desc_X1,C_GXR_Desc_Y1,C_GXR_Desc_X2,C_GXR_Desc_Y2,C_GXR_Desc_Angle,C_GXR_AssignFlags FROM "
      "T_CatAssign LEFT JOIN T_CatAssignDesc ON C_CatAssignDescID=C_RefCatAssignDescID WHERE C_RefFileID=? "
      "AND C_RefCategoryID=?");
  statement.Set(1, fileId);
  statement.Set(2, id_);
  TraceStatement("CCategory::GetAssignROI_intern", statement.Sql());
  statement.Execute();
  if (!statement.Fetch())
    throw CIBPPExtensionException("CCategory::GetAssignROI_intern(", "could not get ROI", RVDB_E_FAIL);
  region_ = std::make_unique<CROIAssing>(statement, 1, fileId);
  if (!region_->IsValid())
    throw CIBPPExtensionException("CCategory::GetAssignROI_intern(", "ROI invalid", RVDB_E_NO_FACE_REGION);
  region_->CopyTo(out);
  transaction->Commit();
}

uint32_t CCategory::GetAssignROI(int32_t fileId, RVDBAssignROI* out) {
  if (!out) return RVDB_E_INVALIDARG;
  // The cache holds one file's region, from the constructor's row or the last query; another file
  // id replaces it.
  if (region_ && region_->FileID() == fileId) {
    if (region_->IsValid()) {
      region_->CopyTo(*out);
      return RVDB_OK;
    }
    if (CRVDBTrace::Enabled(CRVDBTrace::kStatements))
      CRVDBTrace::Write(CRVDBTrace::kStatements, "CCategory::GetAssignROI( ",
                        std::to_string(fileId) + ", ...) is not Valid");
    return RVDB_E_NO_FACE_REGION;
  }
  return RunWork([&] {
    GetAssignROI_intern(fileId, *out);
    return true;
  });
}

uint32_t CCategory::GetAssignROI(const char* path, RVDBAssignROI* out) {
  if (!path || !*path || !out) return RVDB_E_INVALIDARG;
  // The id is found in a work scope of its own that has ended before the other overload starts its
  // own.
  int32_t fileId = -1;
  const uint32_t result = RunWork([&] {
    fileId = CDBFileInfo(path).GetFileID(0, nullptr);
    return true;
  });
  if (result != RVDB_OK) return result;
  return GetAssignROI(fileId, out);
}

// One commit covers both lists, so a failure leaves none of the changes. Unassigning comes first,
// so a category in both lists ends up assigned, without a face region. Child categories are not
// touched.
uint32_t RVDBChangeFileCategories(int32_t fileId, std::span<const int32_t> assign,
                                  std::span<const int32_t> unassign) {
  return RunWork([&] {
    auto transaction = StartWriteTransaction();
    for (const int32_t categoryId : unassign) DeleteAssignment(*transaction, categoryId, fileId, 0);
    for (const int32_t categoryId : assign) InsertAssignment(*transaction, categoryId, fileId, nullptr);
    transaction->Commit();
    return true;
  });
}

}  // namespace rvdba
