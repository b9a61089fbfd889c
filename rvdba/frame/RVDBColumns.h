#pragma once
// The named column sets: one per catalogue column id, and the composites.

#include "rvdba/frame/CRVDBFlag.h"

namespace rvdba {

inline const CRVDBCol RVDBF_None{};
inline const CRVDBCol RVDBF_C_FileID{0};
inline const CRVDBCol RVDBF_C_Filename{1};
inline const CRVDBCol RVDBF_C_Directory{2};
inline const CRVDBCol RVDBF_C_Drive{3};
inline const CRVDBCol RVDBF_C_VolumeName{4};
inline const CRVDBCol RVDBF_C_VolumeSerial{5};
inline const CRVDBCol RVDBF_C_FilesystemName{6};
inline const CRVDBCol RVDBF_C_Extension{7};
inline const CRVDBCol RVDBF_C_Filesize{9};
inline const CRVDBCol RVDBF_C_Title{10};
inline const CRVDBCol RVDBF_C_Genre{11};
inline const CRVDBCol RVDBF_C_Artist{12};
inline const CRVDBCol RVDBF_C_Album{13};
inline const CRVDBCol RVDBF_C_MediaCreationTm{14};
inline const CRVDBCol RVDBF_C_Comment{15};
inline const CRVDBCol RVDBF_C_Tempo{16};
inline const CRVDBCol RVDBF_C_InMarker{17};
inline const CRVDBCol RVDBF_C_OutMarker{18};
inline const CRVDBCol RVDBF_C_Bitrate{19};
inline const CRVDBCol RVDBF_C_BitrateType{20};
inline const CRVDBCol RVDBF_C_LastWriteTime{21};
inline const CRVDBCol RVDBF_C_CreationTime{22};
inline const CRVDBCol RVDBF_C_StreamStart{23};
inline const CRVDBCol RVDBF_C_StreamEnd{24};
inline const CRVDBCol RVDBF_C_AutoLoudness{25};
inline const CRVDBCol RVDBF_C_Streamlen{26};
inline const CRVDBCol RVDBF_C_TrackNr{27};
inline const CRVDBCol RVDBF_C_UsageCounter{28};
inline const CRVDBCol RVDBF_C_DirectoryType{29};
inline const CRVDBCol RVDBF_C_HRes{30};
inline const CRVDBCol RVDBF_C_VRes{31};
inline const CRVDBCol RVDBF_C_AspectRatio{32};
inline const CRVDBCol RVDBF_C_RefFilenameID{33};
inline const CRVDBCol RVDBF_C_RefDirectoryID{34};
inline const CRVDBCol RVDBF_C_RefVolumeID{35};
inline const CRVDBCol RVDBF_C_Year{36};
inline const CRVDBCol RVDBF_C_FileFlags{37};
inline const CRVDBCol RVDBF_C_FACFlags{38};
inline const CRVDBCol RVDBF_C_RefArtistID{39};
inline const CRVDBCol RVDBF_C_RefGenreID{40};
inline const CRVDBCol RVDBF_C_RefAlbumID{41};
inline const CRVDBCol RVDBF_C_RefExtensionID{42};
inline const CRVDBCol RVDBF_C_LastDBWriteTime{43};
inline const CRVDBCol RVDBF_C_UserSort{44};
inline const CRVDBCol RVDBF_C_DirectoryFlags{45};
inline const CRVDBCol RVDBF_CategoryName{46};
inline const CRVDBCol RVDBF_C_BackupTime{47};
inline const CRVDBCol RVDBF_C_Location{48};
inline const CRVDBCol RVDBF_C_JpxLastWrite{49};
inline const CRVDBCol RVDBF_C_RefUserID{50};
inline const CRVDBCol RVDBF_C_User{51};
inline const CRVDBCol RVDBF_C_MediatypeFlags{52};
inline const CRVDBCol RVDBF_C_CatAssignCount{53};
inline const CRVDBCol RVDBF_C_UserRating{54};
inline const CRVDBCol RVDBF_C_MetaDataSource{55};
inline const CRVDBCol RVDBF_C_SPInstr{56};
inline const CRVDBCol RVDBF_C_SPInstrGroup{57};
inline const CRVDBCol RVDBF_C_SPStyle{58};
inline const CRVDBCol RVDBF_C_SPStyleGroup{59};
inline const CRVDBCol RVDBF_C_RefSPInstrID{60};
inline const CRVDBCol RVDBF_C_RefSPInstrGroupID{61};
inline const CRVDBCol RVDBF_C_RefSPStyleID{62};
inline const CRVDBCol RVDBF_C_RefSPStyleGroupID{63};
inline const CRVDBCol RVDBF_TempoAsInt{64};
inline const CRVDBCol RVDBF_C_Count{65};
inline const CRVDBCol RVDBF_C_FolderCreationTm{66};
inline const CRVDBCol RVDBF_C_LocSonvex{67};

inline const CRVDBCol RVDBF_Resolution = RVDBF_C_HRes | RVDBF_C_VRes;
inline const CRVDBCol RVDBF_Path =
    RVDBF_C_Filename | RVDBF_C_Directory | RVDBF_C_Drive | RVDBF_C_VolumeSerial | RVDBF_C_Location;

}  // namespace rvdba
