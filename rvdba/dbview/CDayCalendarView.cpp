/*
 * Builds a stored view with one row per day by cutting the time digits off C_MediaCreationTm and
 * keeping the distinct results. The base class takes the view's text from CreateViewStatement and
 * the trigger bodies from kDayTemplates, while CreateDataSet supplies the row reader that turns a
 * day back into a full media time. The divisor used here and the factor in CDayCalendarViewSet
 * must stay equal.
 */
#include "rvdba/dbview/CDayCalendarView.h"

#include <new>
#include <string>

#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/dbview/CDayCalendarViewSet.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

namespace {

// The insert and delete triggers post only when the view has no other file
// of that day; the update trigger when a file's day changes.
const CViewTemplates kDayTemplates = {
    "AFTER INSERT POSITION 8000 AS\n\t\tDECLARE VARIABLE Temp BIGINT;\n\t\tBEGIN\n\t\t\tFOR SELECT C_MEDIACREATIONTM "
    "FROM <view> WHERE New.C_MediaCreationTm/10000000000=<view>.C_MEDIACREATIONTM into :Temp\n\t\t\tDO "
    "EXIT;\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;",
    "AFTER DELETE POSITION 8000 AS\n\t\tDECLARE VARIABLE Temp BIGINT;\n\t\tBEGIN\n\t\t\tFOR SELECT C_MEDIACREATIONTM "
    "FROM <view> WHERE Old.C_MediaCreationTm/10000000000=<view>.C_MEDIACREATIONTM into :Temp\n\t\t\tDO "
    "EXIT;\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;",
    "AFTER UPDATE POSITION 8000 AS\n\tBEGIN\n\t\tif( Old.C_MediaCreationTm/10000000000 IS DISTINCT FROM "
    "New.C_MEDIACREATIONTM/10000000000)\n\t\t\tTHEN POST_EVENT '<event>';\n\tEND;",
};

}  // namespace

CDayCalendarView::CDayCalendarView(CBaseCondition* condition) : CDBView(condition, kDayTemplates) {
  AddColumnOfInterest(RVDBF_C_MediaCreationTm, 1);
}

void CDayCalendarView::CreateViewStatement(std::ostream& out) {
  // Integer division drops the ten digits below the day: 202401311545000000 becomes 20240131, so
  // DISTINCT folds the files of 31 January 2024 into one row.
  out << "CREATE VIEW " << ViewName() << " (C_MediaCreationTm) AS SELECT DISTINCT C_MediaCreationTm/10000000000 FROM ";
  AppendFrom(out);
  out << ";";
}

// Gives null when memory runs out, as this form of new does not throw.
CDataSet* CDayCalendarView::CreateDataSet() { return new (std::nothrow) CDayCalendarViewSet(*this); }

uint32_t RVDBCreateDayCalendarView(IRVDBCondition* condition, IRVDBRead** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CDayCalendarView>(out, CBaseCondition::From(condition));
}

}  // namespace rvdba
