/*
 * Holds the PSQL text of the database's stored procedures and wraps each one in a versioned object
 * that the schema check can find, create or alter. The constructor turns the kProcedures table
 * into CStoredProcedure objects and registers them with the base class. CreateAll works in two
 * passes, stubs first and full bodies second, because the procedures call one another. Within the
 * database, the lookup procedures return an existing key or insert a new row, SP_COPY_ENTRY copies
 * a file row with its dependent rows, and the directory copies and SP_SET_BACKUP_OF build on it.
 */
#include "rvdba/schema/CStoredProcedures.h"

namespace rvdba {

namespace {

// One row of kProcedures, filled by position, so the fields must keep this order. The strings
// reach the server as written; an SQL comment added inside a block becomes part of the procedure
// text. The SP_GET_ rows that insert share a pattern: look the value up and, if there is no row,
// draw from a generator until an unused id comes up. With ids 7 and 8 already taken and the
// generator returning 7, the loop steps past 8 and inserts with 9. That lets rows whose ids did
// not come from the generator coexist with new ones.
struct ProcedureSpec {
  // Goes unquoted into CREATE and ALTER PROCEDURE, where Firebird folds it to upper case, so it is
  // written in upper case to agree with the name read back from the system table. The bodies also
  // call each other by name: SP_GET_DIRID needs SP_GET_LOC_VOLUME_ID, SP_GET_EXTENSIONID2 needs
  // SP_EXTRACT_EXTENSION and SP_GET_EXTENSIONID, and SP_COPY_ENTRY needs SP_COPY_SUBDIR, which
  // stands further down the table. A rename has to follow into each such caller, with its version
  // raised, and leaves the old procedure in place, since Create only creates or alters.
  const char* name;
  // Compared with the version stored in the procedure's description; an existing body is rewritten
  // when the stored number is lower. SP_COPY_ENTRY stands at 10, so a database that recorded 9
  // gets it altered, while one at 10 or 11 keeps its text. An edit to header or block therefore
  // has to raise this number, or existing databases go on running the old body and only newly
  // created ones get the new one. It has to stay above 0 as well, because MarkFound skips the
  // comparison for 0 and below.
  int version;
  // Stored together with the version by COMMENT ON after a create or alter. It is quoted through
  // SqlQuote at that point, so it is written here as plain text. Only the version is compared, so
  // a reworded description reaches an up-to-date database no sooner than the next version step. A
  // null pointer would become an empty text in the CStoredProcedure constructor.
  const char* description;
  // The parameter list and RETURNS clause, empty for a procedure with neither, such as
  // SP_DELETE_ALL_ENTRIES. The stub and the final text both start with it, so a caller compiled
  // against the stub sees the final signature. Whether results come as rows depends on the body:
  // SP_GET_FILENAMEID has no SUSPEND and is run with EXECUTE PROCEDURE, while SP_GET_FILENAMEID2,
  // with the same header and lookup, ends in SUSPEND and can be read with SELECT. In
  // SP_GET_ARTISTID, SP_GET_ALBUMID and SP_GET_GENREID a null name exits before SUSPEND, so a
  // SELECT on them yields no row.
  const char* header;
  const char* block;
};

// Built-in functions only (BIN_AND, BIN_OR, SUBSTRING, CHAR_LENGTH), always
// with integer operands.
const ProcedureSpec kProcedures[] = {
    {"SP_GET_LOC_VOLUME_ID", 2, "Insert or lookup VolumeID from T_Volume",
     "(InName VARCHAR(252), InSerial INT, InFileSys VARCHAR(252), InLocation INT, InDrive VARCHAR(252))\n"
     "RETURNS (result INTEGER)",
     R"(AS
BEGIN
  result = NULL;
  IF (InLocation = 4) THEN
    SELECT FIRST 1 C_VolumeID FROM T_Volume WHERE C_Drive = :InDrive AND C_Location = :InLocation INTO :result;
  ELSE
    SELECT FIRST 1 C_VolumeID FROM T_Volume WHERE C_VolumeSerial = :InSerial AND C_Location = :InLocation INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_VolumeID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Volume WHERE C_VolumeID = :result)) DO result = GEN_ID(G_VolumeID, 1);
    INSERT INTO T_Volume(C_VolumeID, C_VolumeName, C_VolumeSerial, C_Location, C_FilesystemName, C_Drive)
      VALUES (:result, :InName, :InSerial, :InLocation, :InFileSys, :InDrive);
  END
END)"},
    {"SP_GET_DIRID", 1, "Insert or lookup DirID from T_Directory",
     "(INDIR VARCHAR(252), INDIRTYPE INT, INVNAME VARCHAR(252), INSERIAL INT, INFILESYS VARCHAR(252), "
     "INLOCATION INT, INDRIVE VARCHAR(252), INPARENTID INT)\nRETURNS (result INTEGER)",
     R"(AS
DECLARE VARIABLE VolID INT;
DECLARE VARIABLE Flags INT;
BEGIN
  EXECUTE PROCEDURE SP_GET_LOC_VOLUME_ID(:INVNAME, :INSERIAL, :INFILESYS, :INLOCATION, :INDRIVE) RETURNING_VALUES :VolID;
  result = NULL;
  SELECT FIRST 1 C_DirectoryID FROM T_Directory WHERE C_Directory = :INDIR AND C_RefVolumeID = :VolID INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_DirectoryID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Directory WHERE C_DirectoryID = :result)) DO result = GEN_ID(G_DirectoryID, 1);
    Flags = 0;
    IF (INPARENTID IS NOT NULL) THEN
      SELECT BIN_AND(COALESCE(C_DirectoryFlags, 0), 15) FROM T_Directory WHERE C_DirectoryID = :INPARENTID INTO :Flags;
    Flags = COALESCE(Flags, 0);
    IF (INLOCATION = 2 OR INLOCATION = 3) THEN Flags = BIN_OR(Flags, 1);
    INSERT INTO T_Directory(C_Directory, C_RefVolumeID, C_DirectoryType, C_DirectoryID, C_DirectoryFlags, C_RefParentDirID)
      VALUES (:INDIR, :VolID, :INDIRTYPE, :result, :Flags, :INPARENTID);
  END
END)"},
    {"SP_GET_FILENAMEID", 1, "Insert or lookup FilenameID from T_Filename", "(A VARCHAR(252))\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  result = NULL;
  SELECT C_FilenameID FROM T_Filename WHERE C_Filename = :A INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_FilenameID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Filename WHERE C_FilenameID = :result)) DO result = GEN_ID(G_FilenameID, 1);
    INSERT INTO T_Filename(C_FilenameID, C_Filename) VALUES (:result, :A);
  END
END)"},
    {"SP_GET_FILENAMEID2", 1, "Insert or lookup FilenameID from T_Filename", "(A VARCHAR(252))\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  result = NULL;
  SELECT C_FilenameID FROM T_Filename WHERE C_Filename = :A INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_FilenameID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Filename WHERE C_FilenameID = :result)) DO result = GEN_ID(G_FilenameID, 1);
    INSERT INTO T_Filename(C_FilenameID, C_Filename) VALUES (:result, :A);
  END
  SUSPEND;
END)"},
    {"SP_GET_ARTISTID", 1, "Insert or lookup ArtistID from T_Artist", "(A VARCHAR(252))\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  IF (A IS NULL) THEN EXIT;
  result = NULL;
  SELECT C_ArtistID FROM T_Artist WHERE C_Artist = :A INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_ArtistID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Artist WHERE C_ArtistID = :result)) DO result = GEN_ID(G_ArtistID, 1);
    INSERT INTO T_Artist(C_ArtistID, C_Artist) VALUES (:result, :A);
  END
  SUSPEND;
END)"},
    {"SP_GET_ALBUMID", 1, "Insert or lookup AlbumID from T_Album", "(A VARCHAR(252))\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  IF (A IS NULL) THEN EXIT;
  result = NULL;
  SELECT C_AlbumID FROM T_Album WHERE C_Album = :A INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_AlbumID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Album WHERE C_AlbumID = :result)) DO result = GEN_ID(G_AlbumID, 1);
    INSERT INTO T_Album(C_AlbumID, C_Album) VALUES (:result, :A);
  END
  SUSPEND;
END)"},
    {"SP_GET_GENREID", 1, "Insert or lookup GenreID from T_Genre", "(A VARCHAR(252))\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  IF (A IS NULL) THEN EXIT;
  result = NULL;
  SELECT C_GenreID FROM T_Genre WHERE C_Genre = :A INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_GenreID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Genre WHERE C_GenreID = :result)) DO result = GEN_ID(G_GenreID, 1);
    INSERT INTO T_Genre(C_GenreID, C_Genre) VALUES (:result, :A);
  END
  SUSPEND;
END)"},
    {"SP_EXTRACT_EXTENSION", 1, "extract a extension like splipath does", "(FILENAME VARCHAR(252))\nRETURNS (FILEEXT VARCHAR(32))",
     R"(AS
DECLARE VARIABLE N INT;
DECLARE VARIABLE P INT;
BEGIN
  FILEEXT = '';
  N = COALESCE(CHAR_LENGTH(FILENAME), 0);
  P = N - 1;
  WHILE (P > 0 AND SUBSTRING(FILENAME FROM P FOR 1) <> '.') DO P = P - 1;
  IF (P > 0 AND N - P < 33) THEN FILEEXT = SUBSTRING(FILENAME FROM P + 1 FOR N - P);
END)"},
    {"SP_GET_EXTENSIONID", 1, "Insert or lookup ExtensionID from T_Extension",
     "(INEXTENSION VARCHAR(252))\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  result = NULL;
  SELECT FIRST 1 C_ExtensionID FROM T_Extension WHERE C_Extension = :INEXTENSION INTO :result;
  IF (result IS NULL) THEN
  BEGIN
    result = GEN_ID(G_ExtensionID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Extension WHERE C_ExtensionID = :result)) DO result = GEN_ID(G_ExtensionID, 1);
    INSERT INTO T_Extension(C_ExtensionID, C_Extension) VALUES (:result, :INEXTENSION);
  END
END)"},
    {"SP_GET_EXTENSIONID2", 1, "Insert or lookup ExtensionID from T_Extension", "(INFNAMEID INTEGER)\nRETURNS (result INTEGER)",
     R"(AS
DECLARE VARIABLE FN VARCHAR(252);
DECLARE VARIABLE EXT VARCHAR(32);
BEGIN
  SELECT C_Filename FROM T_Filename WHERE C_FilenameID = :INFNAMEID INTO :FN;
  EXECUTE PROCEDURE SP_EXTRACT_EXTENSION(:FN) RETURNING_VALUES :EXT;
  EXECUTE PROCEDURE SP_GET_EXTENSIONID(:EXT) RETURNING_VALUES :result;
END)"},
    {"SP_COPY_VISUAL", 1, "reaction on entry copy", "(InSrcFileID INT, INDSTFILEID INT)",
     R"(AS
BEGIN
  DELETE FROM T_VisualInfo WHERE C_RefFileID = :INDSTFILEID;
  INSERT INTO T_VisualInfo(C_RefFileID, C_HRes, C_VRes, C_AspectRatio)
    SELECT :INDSTFILEID, C_HRes, C_VRes, C_AspectRatio FROM T_VisualInfo WHERE C_RefFileID = :InSrcFileID;
END)"},
    {"SP_COPY_STREAM", 2, "reaction on entry copy", "(InSrcFileID INT, INDSTFILEID INT)",
     R"(AS
BEGIN
  DELETE FROM T_StreamInfo WHERE C_RefFileID = :INDSTFILEID;
  INSERT INTO T_StreamInfo(C_RefFileID, C_Streamlen, C_Bitrate, C_BitrateType, C_StreamStart, C_StreamEnd, C_Tempo,
                           C_InMarker, C_OutMarker, C_AutoLoudness)
    SELECT :INDSTFILEID, C_Streamlen, C_Bitrate, C_BitrateType, C_StreamStart, C_StreamEnd, C_Tempo, C_InMarker,
           C_OutMarker, C_AutoLoudness
    FROM T_StreamInfo WHERE C_RefFileID = :InSrcFileID;
END)"},
    {"SP_COPY_ENTRY", 10, "reaction on entry copy", "(InSrcFileID INT, InDstDirID INT, InDstFNameID INT)\nRETURNS (OutDstFileID INTEGER)",
     R"(AS
DECLARE VARIABLE vExt SMALLINT;
DECLARE VARIABLE vLWT BIGINT;
DECLARE VARIABLE vSize BIGINT;
DECLARE VARIABLE vFac INT;
DECLARE VARIABLE vFlags INT;
DECLARE VARIABLE vTitle VARCHAR(250);
DECLARE VARIABLE vGenre INT;
DECLARE VARIABLE vArtist INT;
DECLARE VARIABLE vAlbum INT;
DECLARE VARIABLE vComment VARCHAR(1024);
DECLARE VARIABLE vUserSort SMALLINT;
DECLARE VARIABLE vUser SMALLINT;
DECLARE VARIABLE vMCT BIGINT;
DECLARE VARIABLE vTrack SMALLINT;
DECLARE VARIABLE vRating SMALLINT;
DECLARE VARIABLE vMeta SMALLINT;
DECLARE VARIABLE vInstr INT;
DECLARE VARIABLE vStyle INT;
DECLARE VARIABLE vSrcDir INT;
DECLARE VARIABLE vSrcFName INT;
DECLARE VARIABLE vSrcDirText VARCHAR(252);
DECLARE VARIABLE vSrcFNameText VARCHAR(252);
DECLARE VARIABLE vLinked INT;
DECLARE VARIABLE vLinkedDir INT;
DECLARE VARIABLE vLinkedFName INT;
DECLARE VARIABLE vNewDir INT;
DECLARE VARIABLE vNewFile INT;
DECLARE VARIABLE vExisting INT;
BEGIN
  OutDstFileID = NULL;
  vSrcDir = NULL;
  SELECT C_RefExtensionID, C_LastWriteTime, C_Filesize, C_FACFlags, C_FileFlags, C_Title, C_RefGenreID, C_RefArtistID,
         C_RefAlbumID, C_Comment, C_UserSort, C_RefUserID, C_MediaCreationTm, C_TrackNr, C_UserRating,
         C_MetaDataSource, C_RefSPInstrID, C_RefSPStyleID, C_RefDirectoryID, C_RefFilenameID
    FROM T_Files WHERE C_FileID = :InSrcFileID
    INTO :vExt, :vLWT, :vSize, :vFac, :vFlags, :vTitle, :vGenre, :vArtist, :vAlbum, :vComment, :vUserSort, :vUser,
         :vMCT, :vTrack, :vRating, :vMeta, :vInstr, :vStyle, :vSrcDir, :vSrcFName;
  IF (vSrcDir IS NULL) THEN EXIT;
  IF (vFac IS NOT NULL) THEN vFac = BIN_AND(vFac, -16777217);
  IF (vFlags IS NOT NULL) THEN vFlags = BIN_AND(vFlags, -2);
  vExisting = NULL;
  SELECT C_FileID FROM T_Files WHERE C_RefFilenameID = :InDstFNameID AND C_RefDirectoryID = :InDstDirID INTO :vExisting;
  IF (vExisting IS NOT NULL) THEN
  BEGIN
    DELETE FROM T_Files WHERE C_FileID = :vExisting;
    OutDstFileID = vExisting;
  END
  ELSE
    OutDstFileID = GEN_ID(G_PrimFileID, 1);
  INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_RefExtensionID, C_LastWriteTime, C_Filesize,
                      C_FACFlags, C_FileFlags, C_Title, C_RefGenreID, C_RefArtistID, C_RefAlbumID, C_Comment,
                      C_UserSort, C_RefUserID, C_MediaCreationTm, C_TrackNr, C_UserRating, C_MetaDataSource,
                      C_RefSPInstrID, C_RefSPStyleID)
    VALUES (:OutDstFileID, :InDstFNameID, :InDstDirID, :vExt, :vLWT, :vSize, :vFac, :vFlags, :vTitle, :vGenre,
            :vArtist, :vAlbum, :vComment, :vUserSort, :vUser, :vMCT, :vTrack, :vRating, :vMeta, :vInstr, :vStyle);
  INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID, C_RefCatAssignDescID)
    SELECT C_RefCategoryID, :OutDstFileID, C_RefCatAssignDescID FROM T_CatAssign WHERE C_RefFileID = :InSrcFileID;
  EXECUTE PROCEDURE SP_COPY_VISUAL(:InSrcFileID, :OutDstFileID);
  EXECUTE PROCEDURE SP_COPY_STREAM(:InSrcFileID, :OutDstFileID);
  SELECT C_Directory FROM T_Directory WHERE C_DirectoryID = :vSrcDir INTO :vSrcDirText;
  SELECT C_Filename FROM T_Filename WHERE C_FilenameID = :vSrcFName INTO :vSrcFNameText;
  FOR SELECT H.C_RefFileID, F.C_RefDirectoryID, F.C_RefFilenameID
        FROM T_HardReference H JOIN T_Files F ON F.C_FileID = H.C_RefFileID
        WHERE H.C_RefedFileID = :InSrcFileID
        INTO :vLinked, :vLinkedDir, :vLinkedFName DO
  BEGIN
    EXECUTE PROCEDURE SP_COPY_SUBDIR(:vLinkedDir, :vSrcDirText, :vSrcFNameText, :InDstDirID, :InDstFNameID)
      RETURNING_VALUES :vNewDir;
    EXECUTE PROCEDURE SP_COPY_ENTRY(:vLinked, :vNewDir, :vLinkedFName) RETURNING_VALUES :vNewFile;
    INSERT INTO T_HardReference(C_RefFileID, C_RefedFileID) VALUES (:vNewFile, :OutDstFileID);
  END
END)"},
    {"SP_COPY_DIRECTORY", 2, "reaction on directory copy",
     "(InSrcDir VARCHAR(252), InSrcSerial INT, InSrcLocation INT, InDstDirID INT)",
     R"(AS
DECLARE VARIABLE vFile INT;
DECLARE VARIABLE vFName INT;
DECLARE VARIABLE vOut INT;
BEGIN
  FOR SELECT F.C_FileID, F.C_RefFilenameID FROM T_Files F
        JOIN T_Directory D ON D.C_DirectoryID = F.C_RefDirectoryID
        JOIN T_Volume V ON V.C_VolumeID = D.C_RefVolumeID
        WHERE D.C_Directory = :InSrcDir AND V.C_VolumeSerial = :InSrcSerial AND V.C_Location = :InSrcLocation
          AND D.C_DirectoryID <> :InDstDirID
        INTO :vFile, :vFName DO
    EXECUTE PROCEDURE SP_COPY_ENTRY(:vFile, :InDstDirID, :vFName) RETURNING_VALUES :vOut;
END)"},
    {"SP_COPY_DIRECTORY2", 1, "reaction on directory copy", "(InSrcDirID INT, InDstDirID INT)",
     R"(AS
DECLARE VARIABLE vFile INT;
DECLARE VARIABLE vFName INT;
DECLARE VARIABLE vOut INT;
BEGIN
  IF (InSrcDirID = InDstDirID) THEN EXIT;
  FOR SELECT C_FileID, C_RefFilenameID FROM T_Files WHERE C_RefDirectoryID = :InSrcDirID INTO :vFile, :vFName DO
    EXECUTE PROCEDURE SP_COPY_ENTRY(:vFile, :InDstDirID, :vFName) RETURNING_VALUES :vOut;
END)"},
    {"SP_GET_CAT_MEMBERS", 1, "gets all assigned files recursively", "(INCATID INT)\nRETURNS (C_CatAFileID INTEGER)",
     R"(AS
DECLARE VARIABLE vChild INT;
BEGIN
  FOR SELECT C_RefFileID FROM T_CatAssign WHERE C_RefCategoryID = :INCATID INTO :C_CatAFileID DO SUSPEND;
  FOR SELECT C_CategoryID FROM T_Category WHERE C_ParentID = :INCATID INTO :vChild DO
    FOR SELECT C_CatAFileID FROM SP_GET_CAT_MEMBERS(:vChild) INTO :C_CatAFileID DO SUSPEND;
END)"},
    {"SP_GET_CAT_AND_CHILDREN", 1, "gets all categoryIDs recursively", "(INCATID INT)\nRETURNS (C_CatARefID INTEGER)",
     R"(AS
BEGIN
  C_CatARefID = INCATID;
  SUSPEND;
  FOR SELECT C_CategoryID FROM T_Category WHERE C_ParentID = :INCATID INTO :C_CatARefID DO SUSPEND;
END)"},
    {"SP_SET_BACKUP_OF", 2, "Mark a file as backup of another",
     "(INFILEID INT, INFNAME VARCHAR(252), INDIRID INT, INLWTIME BIGINT, INBACKUPTIME BIGINT)\nRETURNS (ORIGINALID INTEGER)",
     R"(AS
DECLARE VARIABLE vFNameID INT;
DECLARE VARIABLE vBDir INT;
DECLARE VARIABLE vBFName INT;
DECLARE VARIABLE vOrig INT;
DECLARE VARIABLE vDummy INT;
DECLARE VARIABLE vFlags INT;
BEGIN
  ORIGINALID = NULL;
  EXECUTE PROCEDURE SP_GET_FILENAMEID(:INFNAME) RETURNING_VALUES :vFNameID;
  SELECT C_RefDirectoryID, C_RefFilenameID FROM T_Files WHERE C_FileID = :INFILEID INTO :vBDir, :vBFName;
  DELETE FROM T_BackupInfo WHERE C_BackupFile IS NULL AND C_RefFileID = :INFILEID;
  vOrig = NULL;
  SELECT C_FileID FROM T_Files WHERE C_RefDirectoryID = :INDIRID AND C_RefFilenameID = :vFNameID INTO :vOrig;
  IF (vOrig IS NOT NULL) THEN
  BEGIN
    ORIGINALID = vOrig;
    EXECUTE PROCEDURE SP_COPY_ENTRY(:vOrig, :vBDir, :vBFName) RETURNING_VALUES :vDummy;
  END
  ELSE
  BEGIN
    ORIGINALID = GEN_ID(G_PrimFileID, 1);
    SELECT BIN_AND(COALESCE(C_DirectoryFlags, 0), 15) FROM T_Directory WHERE C_DirectoryID = :INDIRID INTO :vFlags;
    INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FACFlags, C_FileFlags)
      VALUES (:ORIGINALID, :vFNameID, :INDIRID, :INLWTIME, 0, COALESCE(:vFlags, 0));
  END
  UPDATE T_BackupInfo SET C_RefFileID = :INFILEID WHERE C_RefFileID = :ORIGINALID;
  INSERT INTO T_BackupInfo(C_RefFileID, C_BackupTime, C_FilenameID, C_DirectoryID, C_BackupFile)
    VALUES (:ORIGINALID, :INBACKUPTIME, :vFNameID, :INDIRID, :INFILEID);
END)"},
    {"SP_POST_FILE_CHANGED", 1, "Post an file changed event after Trigger enable", "",
     R"(AS
BEGIN
  POST_EVENT 'EVT_NAKED_NEW_FILE';
END)"},
    {"SP_LINK_HARD", 1, "check or create hard link",
     "(INBASEDIR VARCHAR(252), INBASEFILENAME VARCHAR(252), INLINKEDFILEID INTEGER)",
     R"(AS
DECLARE VARIABLE vVol INT;
DECLARE VARIABLE vBase INT;
BEGIN
  SELECT D.C_RefVolumeID FROM T_Files F JOIN T_Directory D ON D.C_DirectoryID = F.C_RefDirectoryID
    WHERE F.C_FileID = :INLINKEDFILEID INTO :vVol;
  vBase = NULL;
  SELECT FIRST 1 F.C_FileID FROM T_Files F
    JOIN T_Directory D ON D.C_DirectoryID = F.C_RefDirectoryID
    JOIN T_Filename N ON N.C_FilenameID = F.C_RefFilenameID
    WHERE D.C_Directory = :INBASEDIR AND D.C_RefVolumeID = :vVol AND N.C_Filename = :INBASEFILENAME
    INTO :vBase;
  IF (vBase IS NULL) THEN EXCEPTION E_NO_HARD_LINK_BASE;
  IF (NOT EXISTS(SELECT 1 FROM T_HardReference WHERE C_RefFileID = :INLINKEDFILEID AND C_RefedFileID = :vBase)) THEN
    INSERT INTO T_HardReference(C_RefFileID, C_RefedFileID) VALUES (:INLINKEDFILEID, :vBase);
END)"},
    {"SP_MOVE_SUBDIR", 1, "move subdirectory",
     "(InSubDirID INT, InSrcDirID INT, InSrcFNameID INT, InDstDirID INT, InDstFNameID INT)",
     R"(AS
DECLARE VARIABLE vSrcPath VARCHAR(504);
DECLARE VARIABLE vDstPath VARCHAR(504);
DECLARE VARIABLE vSubText VARCHAR(252);
DECLARE VARIABLE vNewText VARCHAR(756);
DECLARE VARIABLE vVol INT;
DECLARE VARIABLE vOther INT;
BEGIN
  SELECT D.C_Directory || N.C_Filename FROM T_Directory D, T_Filename N
    WHERE D.C_DirectoryID = :InSrcDirID AND N.C_FilenameID = :InSrcFNameID INTO :vSrcPath;
  SELECT D.C_Directory || N.C_Filename, D.C_RefVolumeID FROM T_Directory D, T_Filename N
    WHERE D.C_DirectoryID = :InDstDirID AND N.C_FilenameID = :InDstFNameID INTO :vDstPath, :vVol;
  SELECT C_Directory FROM T_Directory WHERE C_DirectoryID = :InSubDirID INTO :vSubText;
  vNewText = vDstPath || SUBSTRING(vSubText FROM CHAR_LENGTH(vSrcPath) + 1);
  FOR SELECT C_DirectoryID FROM T_Directory
        WHERE C_Directory = :vNewText AND C_RefVolumeID = :vVol AND C_DirectoryID <> :InSubDirID INTO :vOther DO
  BEGIN
    DELETE FROM T_Files WHERE C_RefDirectoryID = :vOther;
    DELETE FROM T_Directory WHERE C_DirectoryID = :vOther;
  END
  UPDATE T_Directory SET C_Directory = :vNewText, C_RefVolumeID = :vVol WHERE C_DirectoryID = :InSubDirID;
END)"},
    {"SP_COPY_SUBDIR", 2, "move subdirectory",
     "(InSubDirID INT, InSrcDir VARCHAR(252), InSrcFName VARCHAR(252), InDstDirID INT, InDstFNameID INT)\n"
     "RETURNS (OutDstDirID INTEGER)",
     R"(AS
DECLARE VARIABLE vSrcPath VARCHAR(504);
DECLARE VARIABLE vDstPath VARCHAR(504);
DECLARE VARIABLE vSubText VARCHAR(252);
DECLARE VARIABLE vNewText VARCHAR(756);
DECLARE VARIABLE vVol INT;
DECLARE VARIABLE vType INT;
DECLARE VARIABLE vFlags INT;
DECLARE VARIABLE vFolderTm BIGINT;
BEGIN
  vSrcPath = InSrcDir || InSrcFName;
  SELECT D.C_Directory || N.C_Filename, D.C_RefVolumeID FROM T_Directory D, T_Filename N
    WHERE D.C_DirectoryID = :InDstDirID AND N.C_FilenameID = :InDstFNameID INTO :vDstPath, :vVol;
  SELECT C_Directory, C_DirectoryType, C_DirectoryFlags, C_FolderCreationTm FROM T_Directory
    WHERE C_DirectoryID = :InSubDirID INTO :vSubText, :vType, :vFlags, :vFolderTm;
  vNewText = vDstPath || SUBSTRING(vSubText FROM CHAR_LENGTH(vSrcPath) + 1);
  OutDstDirID = NULL;
  SELECT FIRST 1 C_DirectoryID FROM T_Directory WHERE C_Directory = :vNewText AND C_RefVolumeID = :vVol
    INTO :OutDstDirID;
  IF (OutDstDirID IS NULL) THEN
  BEGIN
    OutDstDirID = GEN_ID(G_DirectoryID, 1);
    WHILE (EXISTS(SELECT 1 FROM T_Directory WHERE C_DirectoryID = :OutDstDirID)) DO OutDstDirID = GEN_ID(G_DirectoryID, 1);
    INSERT INTO T_Directory(C_DirectoryID, C_Directory, C_RefVolumeID, C_DirectoryType, C_DirectoryFlags,
                            C_FolderCreationTm, C_RefParentDirID)
      VALUES (:OutDstDirID, :vNewText, :vVol, :vType, :vFlags, :vFolderTm, :InDstDirID);
  END
END)"},
    {"SP_FILL_UNIQUE_VOLUME_COLUMN", 4, "fill C_UNIQUEVOLUME on introduction", "",
     R"(AS
DECLARE VARIABLE vVol INT;
DECLARE VARIABLE vLoc INT;
DECLARE VARIABLE vSerial INT;
DECLARE VARIABLE vDrive VARCHAR(250);
DECLARE VARIABLE vDup INT;
DECLARE VARIABLE vDir INT;
DECLARE VARIABLE vDirText VARCHAR(252);
DECLARE VARIABLE vDupDir INT;
BEGIN
  FOR SELECT C_VolumeID, C_Location, C_VolumeSerial, C_Drive FROM T_Volume WHERE C_UniqueVolume IS NULL
        INTO :vVol, :vLoc, :vSerial, :vDrive DO
  BEGIN
    FOR SELECT C_VolumeID FROM T_Volume
          WHERE C_Location = :vLoc AND C_VolumeSerial = :vSerial AND C_VolumeID <> :vVol INTO :vDup DO
    BEGIN
      FOR SELECT C_DirectoryID, C_Directory FROM T_Directory WHERE C_RefVolumeID = :vVol INTO :vDir, :vDirText DO
        FOR SELECT C_DirectoryID FROM T_Directory WHERE C_RefVolumeID = :vDup AND C_Directory = :vDirText
              INTO :vDupDir DO
        BEGIN
          DELETE FROM T_Files WHERE C_RefDirectoryID = :vDupDir
            AND C_RefFilenameID IN (SELECT C_RefFilenameID FROM T_Files WHERE C_RefDirectoryID = :vDir);
          UPDATE T_Files SET C_RefDirectoryID = :vDir WHERE C_RefDirectoryID = :vDupDir;
          DELETE FROM T_Directory WHERE C_DirectoryID = :vDupDir;
        END
      UPDATE T_Directory SET C_RefVolumeID = :vVol WHERE C_RefVolumeID = :vDup;
      DELETE FROM T_Volume WHERE C_VolumeID = :vDup;
    END
    UPDATE T_Volume SET C_UniqueVolume = CASE :vLoc
        WHEN 1 THEN 'FIX:' || CAST(:vSerial AS VARCHAR(16))
        WHEN 2 THEN 'REM:' || CAST(:vSerial AS VARCHAR(16))
        WHEN 3 THEN 'CDR:' || CAST(:vSerial AS VARCHAR(16))
        WHEN 4 THEN 'UNC:' || :vDrive END
      WHERE C_VolumeID = :vVol;
  END
END)"},
    {"SP_DELETE_ALL_ENTRIES", 2, "removes ALL entries from DB", "",
     R"(AS
BEGIN
  DELETE FROM T_CatAssign;
  DELETE FROM T_Category;
  DELETE FROM T_VisualInfo;
  DELETE FROM T_StreamInfo;
  DELETE FROM T_BackupInfo;
  DELETE FROM T_SoftReference;
  DELETE FROM T_HardReference;
  DELETE FROM T_Files;
  DELETE FROM T_Filename;
  DELETE FROM T_Directory;
  DELETE FROM T_Volume;
  DELETE FROM T_Extension;
  DELETE FROM T_Album;
  DELETE FROM T_Genre;
  DELETE FROM T_Artist;
  DELETE FROM T_User;
  DELETE FROM T_SPStyle;
  DELETE FROM T_SPStyleGroup;
  DELETE FROM T_SPInstr;
  DELETE FROM T_SPInstrGroup;
END)"},
    {"SP_GET_SPINSTRID", 1, "Insert or lookup SPInstrID from T_SPInstr",
     "(InInstr VARCHAR(128), InInstrGroup VARCHAR(128))\nRETURNS (LocInstrID INTEGER)",
     R"(AS
DECLARE VARIABLE vGroup INT;
DECLARE VARIABLE vHasGroup INT;
BEGIN
  IF (InInstr IS NULL) THEN EXIT;
  LocInstrID = NULL;
  vHasGroup = NULL;
  SELECT C_SPInstrID, C_RefSPInstrGroupID FROM T_SPInstr WHERE C_SPInstr = :InInstr INTO :LocInstrID, :vHasGroup;
  IF (LocInstrID IS NOT NULL) THEN
  BEGIN
    SUSPEND;
    IF (vHasGroup IS NOT NULL OR InInstrGroup IS NULL) THEN EXIT;
  END
  vGroup = NULL;
  IF (InInstrGroup IS NOT NULL) THEN
  BEGIN
    SELECT C_SPInstrGroupID FROM T_SPInstrGroup WHERE C_SPInstrGroup = :InInstrGroup INTO :vGroup;
    IF (vGroup IS NULL) THEN
    BEGIN
      vGroup = GEN_ID(G_SPInstrGroupID, 1);
      WHILE (EXISTS(SELECT 1 FROM T_SPInstrGroup WHERE C_SPInstrGroupID = :vGroup)) DO vGroup = GEN_ID(G_SPInstrGroupID, 1);
      INSERT INTO T_SPInstrGroup(C_SPInstrGroupID, C_SPInstrGroup) VALUES (:vGroup, :InInstrGroup);
    END
  END
  IF (LocInstrID IS NOT NULL) THEN
  BEGIN
    UPDATE T_SPInstr SET C_RefSPInstrGroupID = :vGroup WHERE C_SPInstrID = :LocInstrID;
    EXIT;
  END
  LocInstrID = GEN_ID(G_SPInstrID, 1);
  WHILE (EXISTS(SELECT 1 FROM T_SPInstr WHERE C_SPInstrID = :LocInstrID)) DO LocInstrID = GEN_ID(G_SPInstrID, 1);
  INSERT INTO T_SPInstr(C_SPInstrID, C_SPInstr, C_RefSPInstrGroupID) VALUES (:LocInstrID, :InInstr, :vGroup);
  SUSPEND;
END)"},
    {"SP_GET_SPSTYLEID", 1, "Insert or lookup SPStyleID from T_SPStyle",
     "(InStyle VARCHAR(128), InStyleGroup VARCHAR(128))\nRETURNS (LocStyleID INTEGER)",
     R"(AS
DECLARE VARIABLE vGroup INT;
DECLARE VARIABLE vHasGroup INT;
BEGIN
  IF (InStyle IS NULL) THEN EXIT;
  LocStyleID = NULL;
  vHasGroup = NULL;
  SELECT C_SPStyleID, C_RefSPStyleGroupID FROM T_SPStyle WHERE C_SPStyle = :InStyle INTO :LocStyleID, :vHasGroup;
  IF (LocStyleID IS NOT NULL) THEN
  BEGIN
    SUSPEND;
    IF (vHasGroup IS NOT NULL OR InStyleGroup IS NULL) THEN EXIT;
  END
  vGroup = NULL;
  IF (InStyleGroup IS NOT NULL) THEN
  BEGIN
    SELECT C_SPStyleGroupID FROM T_SPStyleGroup WHERE C_SPStyleGroup = :InStyleGroup INTO :vGroup;
    IF (vGroup IS NULL) THEN
    BEGIN
      vGroup = GEN_ID(G_SPStyleGroupID, 1);
      WHILE (EXISTS(SELECT 1 FROM T_SPStyleGroup WHERE C_SPStyleGroupID = :vGroup)) DO vGroup = GEN_ID(G_SPStyleGroupID, 1);
      INSERT INTO T_SPStyleGroup(C_SPStyleGroupID, C_SPStyleGroup) VALUES (:vGroup, :InStyleGroup);
    END
  END
  IF (LocStyleID IS NOT NULL) THEN
  BEGIN
    UPDATE T_SPStyle SET C_RefSPStyleGroupID = :vGroup WHERE C_SPStyleID = :LocStyleID;
    EXIT;
  END
  LocStyleID = GEN_ID(G_SPStyleID, 1);
  WHILE (EXISTS(SELECT 1 FROM T_SPStyle WHERE C_SPStyleID = :LocStyleID)) DO LocStyleID = GEN_ID(G_SPStyleID, 1);
  INSERT INTO T_SPStyle(C_SPStyleID, C_SPStyle, C_RefSPStyleGroupID) VALUES (:LocStyleID, :InStyle, :vGroup);
  SUSPEND;
END)"},
    {"SP_INS_FACE_DESC", 1, "Insert face description to T_CatAssignDesc",
     "(InX1 FLOAT, InY1 FLOAT, InX2 FLOAT, InY2 FLOAT, InAngle FLOAT)\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  result = GEN_ID(G_CatAssignDescID, 1);
  WHILE (EXISTS(SELECT 1 FROM T_CatAssignDesc WHERE C_CatAssignDescID = :result)) DO result = GEN_ID(G_CatAssignDescID, 1);
  INSERT INTO T_CatAssignDesc(C_CatAssignDescID, C_GXR_Desc_X1, C_GXR_Desc_Y1, C_GXR_Desc_X2, C_GXR_Desc_Y2, C_GXR_Desc_Angle)
    VALUES (:result, :InX1, :InY1, :InX2, :InY2, :InAngle);
  SUSPEND;
END)"},
    {"SP_INS_FACE_DESC2", 1, "Insert face description to T_CatAssignDesc",
     "(InX1 FLOAT, InY1 FLOAT, InX2 FLOAT, InY2 FLOAT, InAngle FLOAT, InFlags INT)\nRETURNS (result INTEGER)",
     R"(AS
BEGIN
  result = GEN_ID(G_CatAssignDescID, 1);
  WHILE (EXISTS(SELECT 1 FROM T_CatAssignDesc WHERE C_CatAssignDescID = :result)) DO result = GEN_ID(G_CatAssignDescID, 1);
  INSERT INTO T_CatAssignDesc(C_CatAssignDescID, C_GXR_Desc_X1, C_GXR_Desc_Y1, C_GXR_Desc_X2, C_GXR_Desc_Y2,
                              C_GXR_Desc_Angle, C_GXR_AssignFlags)
    VALUES (:result, :InX1, :InY1, :InX2, :InY2, :InAngle, :InFlags);
  SUSPEND;
END)"},
    {"SP_RECURSIVE_ASSIGN_TO_USER", 1, "recusivly assigns or removes assignment dirs and files",
     "(In_DirectoryID INTEGER, In_UserID INTEGER)",
     R"(AS
DECLARE VARIABLE vSub INT;
BEGIN
  UPDATE T_Files SET C_RefUserID = :In_UserID WHERE C_RefDirectoryID = :In_DirectoryID;
  FOR SELECT C_DirectoryID FROM T_Directory WHERE C_RefParentDirID = :In_DirectoryID INTO :vSub DO
  BEGIN
    UPDATE T_Directory SET C_RefDirUserID = :In_UserID WHERE C_DirectoryID = :vSub;
    EXECUTE PROCEDURE SP_RECURSIVE_ASSIGN_TO_USER(:vSub, :In_UserID);
  END
END)"},
};

// Dividing the two sizes gives the number of rows, which has to equal kCount, so a row added or
// removed without changing kCount stops the build. Only the number is checked, not the contents. A
// schema change may need edits in several bodies by hand: a new T_Files column has to join the
// variables, the SELECT and the INSERT of SP_COPY_ENTRY to survive a copy, and a new table needs
// its place in SP_DELETE_ALL_ENTRIES, where rows that refer to others go first, as T_Files before
// T_Directory and T_Directory before T_Volume.
static_assert(sizeof kProcedures / sizeof kProcedures[0] == CStoredProcedures::kCount);

}  // namespace

// The column order of the query matters: CStoredProcedure::MarkFound reads column 2 as the
// description that holds the version record, so RDB$DESCRIPTION has to stay second. There is no
// WHERE clause, so the result covers every procedure in the database, also ones that are not in
// kProcedures. The constructor takes no connection and only hands the query text to the base
// class; which procedures exist and which are outdated is known once MarkFound has run for them.
CStoredProcedures::CStoredProcedures() : CNamedObjects("SELECT RDB$PROCEDURE_NAME,RDB$DESCRIPTION FROM RDB$PROCEDURES") {
  // Keeps table order, which the stub pass in CreateAll then follows. The objects hold bare
  // pointers to the header and block of their row; that works because both point to string
  // literals, which live as long as the program. Text built at run time could not be put in a row
  // without an owner that outlives these objects.
  for (const ProcedureSpec& p : kProcedures) {
    // The argument order differs from the field order: a row lists version and description before
    // header and block, while the constructor takes them last. Name, header, block and description
    // are all const char*, so swapping two of them still compiles and shows up only when the
    // server rejects the statement or the stored comment is wrong. For SP_POST_FILE_CHANGED the
    // header is an empty string, and Body then yields a line break followed by the block.
    procedures_.push_back(std::make_unique<CStoredProcedure>(p.name, p.header, p.block, p.version, p.description));
    // Registers the object just stored, by reference, while procedures_ keeps the ownership. The
    // unique_ptr gives each object a fixed address on the heap, so earlier registrations stay
    // valid when the container grows. The push has to come first, since back() refers to the
    // newest element; in the other order the first round would call back() on an empty container.
    Add(*procedures_.back());
  }
}

// C++ destroys the members of the derived class before the base part, so the base destructor must
// not use the objects registered through Add.
CStoredProcedures::~CStoredProcedures() = default;

// Works in two passes so that calls between procedures resolve whatever the table order. Firebird
// rejects a body that calls an unknown procedure, and SP_COPY_ENTRY calls SP_COPY_SUBDIR, which
// comes several rows later. In an empty database every procedure first gets a stub and is then
// altered to its text; where only SP_COPY_SUBDIR is missing, a single stub is made. MarkFound must
// have run for the existing procedures beforehand, because the first pass relies on Found(). The
// result is that of the base pass alone; stubs add nothing to it.
size_t CStoredProcedures::CreateAll(fb::FbStatement& statement) {
  // An existing procedure needs no stub, since callers can already compile against it, and CREATE
  // PROCEDURE for a name in use would fail. An outdated one keeps its old body and signature until
  // the second pass. Take a database with SP_COPY_ENTRY at version 9 and no SP_COPY_SUBDIR: only
  // SP_COPY_SUBDIR gets a stub here, and the altered SP_COPY_ENTRY can then refer to it. Nothing
  // is caught in this loop, so an exception from one stub ends the whole call.
  for (const auto& procedure : procedures_)
    if (!procedure->Found()) procedure->CreateStub(statement);
  // CreateStub has marked its procedures found and outdated, so Create alters them instead of
  // creating them a second time; without this pass they would keep the empty body that exits at
  // once. The version comment is written in Create, after the real body, so a stub never carries a
  // version that would let it pass for complete. Create returns early for procedures found at
  // their current version, so they cost no DDL on a repeated check.
  return CNamedObjects::CreateAll(statement);
}

}  // namespace rvdba
