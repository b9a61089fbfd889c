/*
 * Makes the names and bodies of the triggers that report changes in T_Files, and tracks whether
 * each trigger is in the database. ForRead or ForView first builds the texts, the constructor
 * takes them over, and Create and Drop then run the DDL on the caller's statement. The event name
 * carries the kind of change, which CWindowEvent reads back from it.
 */
#include "rvdba/dbview/CReadEventTrigger.h"

#include <sstream>

#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CPredefinedTabs.h"

namespace rvdba {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// The texts are a base class listed before CTrigger, so they are built first and destroyed last.
// CTrigger is given pointers into them, and swapping the bases would hand it strings that do not
// exist yet.
CReadEventTrigger::CReadEventTrigger(CReadEventTriggerTexts texts)
    : CReadEventTriggerTexts(std::move(texts)),
      CTrigger(triggerName.c_str(), "T_Files", body.c_str(), 1, "") {}

CReadEventTrigger::~CReadEventTrigger() = default;

const char* CReadEventTrigger::KindText(int kind) {
  switch (kind) {
    case 1: return "INS";
    case 2: return "UPD";
    default: return "DEL";
  }
}

// For name DYN_VIEW_0007 and kind 1 the event is DYN_VIEW_0007_INS_Event. The condition matters
// only for insert and delete, the watched columns only for update.
CReadEventTriggerTexts CReadEventTrigger::ForRead(const std::string& name, int kind, CBaseCondition* condition,
                                                  const CRVDBCol& watched) {
  CReadEventTriggerTexts texts;
  texts.eventName = name + "_" + KindText(kind) + "_Event";
  texts.triggerName = name + "_" + KindText(kind) + "_Trigger";
  std::ostringstream body;
  if (kind == 2) {
    body << "BEFORE UPDATE POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n";
    // A change from or to NULL is a change too.
    for (size_t id = 0; id < watched.size(); ++id) {
      if (!watched.Has(id)) continue;
      const CColumn* column = CPredefinedTabs::Catalogue().FindColumn(CRVDBCol(id));
      if (!column) continue;
      // Each changed column posts the same event, so one update can post it several times.
      body << "if( NEW." << column->Name() << " IS DISTINCT FROM OLD." << column->Name() << ") THEN POST_EVENT '"
           << texts.eventName << "';\n";
    }
    body << " END;";
  } else {
    const char* row = kind == 1 ? "NEW" : "OLD";
    // The body looks the row up in T_Files by its id to test the condition, so the row must be
    // stored at that moment: after an insert, but before a delete. If the condition rejects it,
    // the loop finds no row and nothing is posted.
    body << (kind == 1 ? "AFTER INSERT" : "BEFORE DELETE")
         << " POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tFOR SELECT C_FileID FROM T_Files "
            "WHERE C_FileID="
         << row << ".C_FileID AND (";
    if (condition) {
      std::ostringstream where;
      condition->AppendFromWhere(where, nullptr);
      body << "(" << where.str() << ")";
    } else {
      body << "1=1";
    }
    body << ") INTO :TEMP\n\t\t\tDO POST_EVENT '" << texts.eventName << "';\n END;";
  }
  texts.body = body.str();
  return texts;
}

CReadEventTriggerTexts CReadEventTrigger::ForView(const std::string& view, int kind, const std::string& bodyTemplate) {
  CReadEventTriggerTexts texts;
  texts.eventName = view + "_" + KindText(kind) + "_Event";
  texts.triggerName = view + "_" + KindText(kind) + "_Trigger";
  texts.body = bodyTemplate;
  ReplaceAll(texts.body, "<view>", view);
  ReplaceAll(texts.body, "<event>", texts.eventName);
  return texts;
}

void CReadEventTrigger::Create(fb::FbStatement& statement) {
  CTrigger::Create(statement);
  // Set only once the base call has returned, so after an exception Drop does not try to remove a
  // trigger that was not made.
  created_ = true;
}

void CReadEventTrigger::Drop(fb::FbStatement& statement) {
  if (!created_) return;
  CTrigger::Drop(statement);
  created_ = false;
}

}  // namespace rvdba
