#include "rvdba/schema/CTriggers.h"

#include <string>

namespace rvdba {

namespace {

struct TriggerSpec {
  const char* name;
  int version;
  const char* table;
  const char* description;
  const char* body;
};

// Changes are compared with IS DISTINCT FROM, so that a change between NULL
// and a value counts as a change.
const char* const kStreamCheck = R"(
DECLARE VARIABLE vLimit BIGINT;
BEGIN
  vLimit = 0;
  IF (NEW.C_StreamStart IS NOT NULL) THEN
  BEGIN
    IF (NEW.C_StreamStart < vLimit) THEN EXCEPTION E_INVAL_STREAM_START;
    vLimit = NEW.C_StreamStart;
  END
  IF (NEW.C_InMarker IS NOT NULL) THEN
  BEGIN
    IF (NEW.C_InMarker < vLimit) THEN EXCEPTION E_INVAL_IN_MARKER;
    vLimit = NEW.C_InMarker;
  END
  IF (NEW.C_OutMarker IS NOT NULL) THEN
  BEGIN
    IF (NEW.C_OutMarker < vLimit) THEN EXCEPTION E_INVAL_OUT_MARKER;
    vLimit = NEW.C_OutMarker;
  END
  IF (NEW.C_StreamEnd IS NOT NULL) THEN
  BEGIN
    IF (NEW.C_StreamEnd < vLimit) THEN EXCEPTION E_INVAL_STREAM_END;
    vLimit = NEW.C_StreamEnd;
  END
  IF (NEW.C_Streamlen IS NOT NULL AND NEW.C_Streamlen < vLimit) THEN EXCEPTION E_INVAL_STREAMLEN;
END)";

const char* const kUniqueVolume = R"(
BEGIN
  IF (NEW.C_Location = 1) THEN NEW.C_UniqueVolume = 'FIX:' || CAST(NEW.C_VolumeSerial AS VARCHAR(16));
  ELSE IF (NEW.C_Location = 2) THEN NEW.C_UniqueVolume = 'REM:' || CAST(NEW.C_VolumeSerial AS VARCHAR(16));
  ELSE IF (NEW.C_Location = 3) THEN NEW.C_UniqueVolume = 'CDR:' || CAST(NEW.C_VolumeSerial AS VARCHAR(16));
  ELSE IF (NEW.C_Location = 4) THEN NEW.C_UniqueVolume = 'UNC:' || NEW.C_Drive;
  ELSE EXCEPTION E_UNKNOWN_VOL_LOCATION;
END)";


const TriggerSpec kTriggers[] = {
    {"TR_ON_DELETE_ARCHIVE", 1, "T_HardReference", "removes childs hardlinked via T_HardReference",
     R"(AFTER DELETE POSITION 5000 AS
BEGIN
  DELETE FROM T_Files WHERE C_FileID = OLD.C_RefFileID;
END)"},
    {"TR_ON_INSERT_DIR", 8, "T_Directory", "flag inheritance and fill T_Constraining",
     R"(BEFORE INSERT POSITION 1000 AS
DECLARE VARIABLE vFlags INT;
DECLARE VARIABLE vUser SMALLINT;
BEGIN
  IF (NEW.C_RefParentDirID IS NOT NULL) THEN
  BEGIN
    vFlags = NULL;
    vUser = NULL;
    SELECT C_DirectoryFlags, C_RefDirUserID FROM T_Directory WHERE C_DirectoryID = NEW.C_RefParentDirID
      INTO :vFlags, :vUser;
    NEW.C_DirectoryFlags = BIN_AND(COALESCE(vFlags, 0), 63);
    IF (BIN_AND(NEW.C_DirectoryFlags, 32) <> 0) THEN EXCEPTION E_INSERT_BELOW_EXCLUSION;
    IF (NEW.C_RefDirUserID IS NULL) THEN NEW.C_RefDirUserID = vUser;
  END
END)"},
    {"TR_ON_UPDATE_DIR", 1, "T_Directory", "",
     R"(BEFORE UPDATE POSITION 1000 AS
BEGIN
  IF (BIN_AND(COALESCE(OLD.C_DirectoryFlags, 0), 65536) <> BIN_AND(COALESCE(NEW.C_DirectoryFlags, 0), 65536)) THEN
    POST_EVENT 'EVT_WATCH_DIRS_CHANGED';
END)"},
    {"TR_ON_INSERT_FILE", 4, "T_Files", "set db write time",
     R"(BEFORE INSERT POSITION 1000 AS
DECLARE VARIABLE vFlags INT;
DECLARE VARIABLE vUser SMALLINT;
DECLARE VARIABLE vExt INT;
BEGIN
  NEW.C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP);
  EXECUTE PROCEDURE SP_GET_EXTENSIONID2(NEW.C_RefFilenameID) RETURNING_VALUES :vExt;
  NEW.C_RefExtensionID = vExt;
  IF (COALESCE(NEW.C_FileFlags, 0) = 0 OR NEW.C_RefUserID IS NULL) THEN
  BEGIN
    vFlags = NULL;
    vUser = NULL;
    SELECT C_DirectoryFlags, C_RefDirUserID FROM T_Directory WHERE C_DirectoryID = NEW.C_RefDirectoryID
      INTO :vFlags, :vUser;
    IF (COALESCE(NEW.C_FileFlags, 0) = 0) THEN
    BEGIN
      IF (BIN_AND(COALESCE(vFlags, 0), 32) <> 0) THEN EXCEPTION E_INSERT_BELOW_EXCLUSION;
      NEW.C_FileFlags = BIN_AND(COALESCE(vFlags, 0), 15);
    END
    IF (NEW.C_RefUserID IS NULL) THEN NEW.C_RefUserID = vUser;
  END
END)"},
    {"TR_ON_UPDATE_FILE", 1, "T_Files", "set db write time",
     R"(BEFORE UPDATE POSITION 1000 AS
DECLARE VARIABLE vExt INT;
BEGIN
  NEW.C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP);
  IF (NEW.C_RefFilenameID IS DISTINCT FROM OLD.C_RefFilenameID) THEN
  BEGIN
    EXECUTE PROCEDURE SP_GET_EXTENSIONID2(NEW.C_RefFilenameID) RETURNING_VALUES :vExt;
    NEW.C_RefExtensionID = vExt;
  END
END)"},
    {"TR_AFTER_UPDATE_FILE", 1, "T_Files", "care subfiles",
     R"(AFTER UPDATE POSITION 1000 AS
DECLARE VARIABLE vDir INT;
BEGIN
  IF (NEW.C_RefFilenameID IS DISTINCT FROM OLD.C_RefFilenameID OR
      NEW.C_RefDirectoryID IS DISTINCT FROM OLD.C_RefDirectoryID) THEN
    FOR SELECT DISTINCT F.C_RefDirectoryID FROM T_HardReference H JOIN T_Files F ON F.C_FileID = H.C_RefFileID
          WHERE H.C_RefedFileID = NEW.C_FileID INTO :vDir DO
      EXECUTE PROCEDURE SP_MOVE_SUBDIR(:vDir, OLD.C_RefDirectoryID, OLD.C_RefFilenameID, NEW.C_RefDirectoryID,
                                       NEW.C_RefFilenameID);
END)"},
    {"TR_ON_INSERT_CATEGORY", 2, "T_Category", "generate id and post event",
     R"(BEFORE INSERT POSITION 1 AS
BEGIN
  NEW.C_CategoryID = GEN_ID(G_CategoryID, 1);
  IF (NEW.C_CategoryID = 0) THEN NEW.C_CategoryID = GEN_ID(G_CategoryID, 1);
  POST_EVENT 'T_Category_INS_EVENT';
END)"},
    {"TR_ON_UPDATE_CATEGORY", 2, "T_Category", "post event set DB-Time",
     R"(AFTER UPDATE POSITION 1000 AS
DECLARE VARIABLE vFile INT;
BEGIN
  POST_EVENT 'T_Category_UPD_EVENT';
  FOR SELECT C_CatAFileID FROM SP_GET_CAT_MEMBERS(NEW.C_CategoryID) INTO :vFile DO
    UPDATE T_Files SET C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP) WHERE C_FileID = :vFile;
END)"},
    {"TR_ON_DELETE_CATEGORY", 1, "T_Category", "post event",
     R"(AFTER DELETE POSITION 1000 AS
BEGIN
  POST_EVENT 'T_Category_DEL_EVENT';
END)"},
    {"TR_ON_INSERT_CATASSIGN", 1, "T_CatAssign", "post event, update Db-Time",
     R"(BEFORE INSERT POSITION 1000 AS
BEGIN
  POST_EVENT 'T_CATASSIGN_INS_EVENT';
  UPDATE T_Files SET C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP) WHERE C_FileID = NEW.C_RefFileID;
END)"},
    {"TR_ON_UPDATE_CATASSIGN", 1, "T_CatAssign", "post event, update Db-Time",
     R"(AFTER UPDATE POSITION 1000 AS
BEGIN
  POST_EVENT 'T_CATASSIGN_UPD_EVENT';
  UPDATE T_Files SET C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP) WHERE C_FileID = OLD.C_RefFileID;
  IF (NEW.C_RefFileID IS DISTINCT FROM OLD.C_RefFileID) THEN
    UPDATE T_Files SET C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP) WHERE C_FileID = NEW.C_RefFileID;
END)"},
    {"TR_ON_DELETE_CATASSIGN", 1, "T_CatAssign", "post event, update Db-Time",
     R"(AFTER DELETE POSITION 1000 AS
BEGIN
  POST_EVENT 'T_CATASSIGN_DEL_EVENT';
  UPDATE T_Files SET C_LastDBWriteTime = CAST('NOW' AS TIMESTAMP) WHERE C_FileID = OLD.C_RefFileID;
END)"},
    {"TR_ON_UPDATE_FILENAME", 1, "T_Filename", "keep ext",
     R"(AFTER UPDATE POSITION 1000 AS
DECLARE VARIABLE vExt INT;
BEGIN
  IF (NEW.C_Filename IS DISTINCT FROM OLD.C_Filename) THEN
  BEGIN
    EXECUTE PROCEDURE SP_GET_EXTENSIONID2(NEW.C_FilenameID) RETURNING_VALUES :vExt;
    UPDATE T_Files SET C_RefExtensionID = :vExt WHERE C_RefFilenameID = NEW.C_FilenameID;
  END
END)"},
    {"TR_ON_INSERT_USER", 1, "T_User", "genrate userid",
     R"(BEFORE INSERT POSITION 100 AS
BEGIN
  NEW.C_UserID = GEN_ID(G_UserID, 1);
END)"},
    {"TR_ON_INSERT_BACKUP", 2, "T_BackupInfo", "update backup chain",
     R"(BEFORE INSERT POSITION 100 AS
BEGIN
  UPDATE T_BackupInfo SET C_RefFileID = NEW.C_BackupFile WHERE C_RefFileID = NEW.C_RefFileID;
END)"},
    {"TR_BEFORE_INSERT_VOLUME_VOLUME", 2, "T_Volume", "fills C_UNIQUEVOLUME", nullptr},
    {"TR_BEFORE_UPDATE_VOLUME_VOLUME", 1, "T_Volume", "fills C_UNIQUEVOLUME", nullptr},
    {"TR_AFTER_DELETE_CATASSIGN", 1, "T_CatAssign", "removes face Desc",
     R"(AFTER DELETE POSITION 1000 AS
BEGIN
  IF (OLD.C_RefCatAssignDescID IS NOT NULL AND
      NOT EXISTS(SELECT 1 FROM T_CatAssign WHERE C_RefCatAssignDescID = OLD.C_RefCatAssignDescID)) THEN
    DELETE FROM T_CatAssignDesc WHERE C_CatAssignDescID = OLD.C_RefCatAssignDescID;
END)"},
    {"TR_BEFORE_INSERT_STREAM_INFO", 1, "T_StreamInfo", "consistency check", nullptr},
    {"TR_BEFORE_UPDATE_STREAM_INFO", 1, "T_StreamInfo", "consistency check", nullptr},
};

static_assert(sizeof kTriggers / sizeof kTriggers[0] == CTriggers::kCount);

// The shared bodies with their timing in front; static so the texts outlive
// every trigger object.
const std::string kInsertVolume = std::string("BEFORE INSERT POSITION 100 AS") + kUniqueVolume;
const std::string kUpdateVolume = std::string("BEFORE UPDATE POSITION 100 AS") + kUniqueVolume;
const std::string kInsertStream = std::string("BEFORE INSERT POSITION 100 AS") + kStreamCheck;
const std::string kUpdateStream = std::string("BEFORE UPDATE POSITION 100 AS") + kStreamCheck;

const char* SharedBody(const std::string& name) {
  if (name == "TR_BEFORE_INSERT_VOLUME_VOLUME") return kInsertVolume.c_str();
  if (name == "TR_BEFORE_UPDATE_VOLUME_VOLUME") return kUpdateVolume.c_str();
  if (name == "TR_BEFORE_INSERT_STREAM_INFO") return kInsertStream.c_str();
  return kUpdateStream.c_str();
}

}  // namespace

CTriggers::CTriggers() : CNamedObjects("SELECT RDB$TRIGGER_NAME,RDB$DESCRIPTION,RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS") {
  for (const TriggerSpec& t : kTriggers) {
    triggers_.push_back(std::make_unique<CTrigger>(t.name, t.table, t.body ? t.body : SharedBody(t.name), t.version,
                                                   t.description));
    Add(*triggers_.back());
  }
}

CTriggers::~CTriggers() = default;

}  // namespace rvdba
