// The extension table and the English texts of its kinds.

#include "files/model/FileTypeTable.h"

// The initializer fills all 111 places. A new row needs FileTypeTableSize raised with it: one row
// too many does not compile, while a size set too large leaves zeroed entries at the end, whose
// null extension a full walk would meet. No extension occurs twice, so a lookup by extension has
// at most one hit. Type, textNumber and progId do repeat, so there the order decides: a search by
// type from the front meets .jpg first for 27 and .mov first for 37. Rows with flags 0, such as
// .jpx and .txt, have a type without being marked FileTypeListed.
const TFileTypeEntry FileTypeTable[FileTypeTableSize] = {
    {".wav", 3, 1, 59521, FileTypeListed | FileTypeFlagB, "wav_auto_file", "WAVE-Audio"},
    {".mp3", 4, 1, 59522, FileTypeListed | FileTypeFlagB, "mp3_auto_file", "MP3-Audio"},
    {".mpg", 18, 1, 59651, FileTypeListed | FileTypeFlagB, "mpg_auto_file", "MP2-Audio"},
    {".mpeg", 18, 1, 59651, FileTypeListed | FileTypeFlagB, "mpeg_auto_file", "MP2-Audio"},
    {".wma", 26, 1, 59524, FileTypeListed | FileTypeFlagB, "wma_auto_file", "Win-Media-Audio"},
    {".ogg", 24, 1, 59525, FileTypeListed | FileTypeFlagB, "ogg_auto_file", "Ogg Vorbis"},
    {".cda", 2, 1, 59526, FileTypeListed, "cda_auto_file", "CD-Audio"},
    {".au", 5, 1, 59529, FileTypeListed | FileTypeFlagB, "au_auto_file", "Sun-Audio"},
    {".aif", 5, 1, 59530, FileTypeListed | FileTypeFlagB, "aif_auto_file", "Apple AIF"},
    {".snd", 5, 1, 59531, FileTypeListed | FileTypeFlagB, "snd_auto_file", "SND-File"},
    {".asf", 5, 1, 59532, FileTypeListed | FileTypeFlagB, "asf_auto_file", "Windows-ASF"},
    {".avi", 6, 0, 59534, FileTypeListed | FileTypeFlagB, "avi_auto_file", "Windows Video"},
    {".rvv", 16, 0, 59535, FileTypeListed | FileTypeFlagB, "rvv_auto_file", "Tavik Video"},
    {".wmv", 17, 0, 59536, FileTypeListed | FileTypeFlagB, "wmv_auto_file", "Win-Media_Video"},
    {".mp2", 19, 1, 59523, FileTypeListed | FileTypeFlagB, "mp2_auto_file", "MP2-Audio"},
    {".mpa", 19, 1, 59523, FileTypeListed | FileTypeFlagB, "mpa_auto_file", "MP2-Audio"},
    {".mpv", 20, 1, 59653, FileTypeListed | FileTypeFlagB, "mpv_auto_file", "MP2-Video"},
    {".vob", 21, 1, 59644, FileTypeListed | FileTypeFlagB, "vob_auto_file", "MP2-Video"},
    {".dat", 21, 1, 59649, FileTypeListed, "dat_auto_file", "MP2-Video"},
    {".jpg", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "jpg_auto_file", "JPG-Bilder"},
    {".jfif", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "jpg_auto_file", "JPG-Bilder"},
    {".jpeg", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "jpg_auto_file", "JPG-Bilder"},
    {".jpe", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "jpg_auto_file", "JPG-Bilder"},
    {".jpx", 28, 0, 59583, 0, "jpx_auto_file", "JPX-Bildeffekte"},
    {".bmp", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "bmp_auto_file", "BMP-Bilder"},
    {".dib", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "bmp_auto_file", "DIB-Bilder"},
    {".rle", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "bmp_auto_file", "RLE-Bilder"},
    {".cut", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "cut_auto_file", "CUT-Bilder"},
    {".eps", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "eps_auto_file", "EPS-Bilder"},
    {".tif", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "tif_auto_file", "TIFF-Bilder"},
    {".gif", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "gif_auto_file", "GIF-Bilder"},
    {".tiff", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "tiff_auto_file", "TIFF-Bilder"},
    {".ico", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "ico_auto_file", "Icons"},
    {".cur", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "cur_auto_file", "Cursors"},
    {".iff", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "iff_auto_file", "IFF-Bilder"},
    {".pcd", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "pcd_auto_file", "PhotoCD-Bilder"},
    {".fpx", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "fpx_auto_file", "FlashPix-Bilder"},
    {".pct", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "pct_auto_file", "QuickDraw-Bilder"},
    {".clp", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "clp_auto_file", "Windows Zwischenablage"},
    {".pcx", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "pcx_auto_file", "PCX-Bilder"},
    {".dcx", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "dcx_auto_file", "DCX-Bilder"},
    {".psd", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "psd_auto_file", "Photoshop3-Bilder"},
    {".pbm", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "pbm_auto_file", "PBM-Bilder"},
    {".ppm", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "ppm_auto_file", "PPM-Bilder"},
    {".pgm", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "pgm_auto_file", "PGM-Bilder"},
    {".png", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "png_auto_file", "PNG-Bilder"},
    {".sct", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "sct_auto_file", "SCT-Bilder"},
    {".ct", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "ct_auto_file", "SCT-Bilder"},
    {".sgi", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "sgi_auto_file", "SGI-Bilder"},
    {".ras", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "ras_auto_file", "SUN .RAS-Bilder"},
    {".tga", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "tga_auto_file", "Targa-Bilder"},
    {".ani", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "ani_auto_file", "Animated Cursor"},
    {".wmf", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "wmf_auto_file", "Windows Metafile - Bilder"},
    {".emf", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "emf_auto_file", "Enhanced Windows Metafile -  Bilder"},
    {".wbmp", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "wbmp_auto_file", "Wireless BMP-Bilder"},
    {".wpg", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "wpg_auto_file", "WordPerfect-Bilder"},
    {".vwpg", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "vwpg_auto_file", "WordPerfect-Bilder"},
    {".xwd", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "xwd_auto_file", "X Window Dump"},
    {".xpm", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "xpm_auto_file", "X Window-Bilder"},
    {".plr", 8, 0, 59538, FileTypeListed | FileTypeFlagB, "plr_auto_file", "Tavik Playlist"},
    {".m3u", 8, 0, 59539, FileTypeListed, "m3u_auto_file", "WinAmp-Playlist"},
    {".pls", 8, 0, 10125, FileTypeListed, "pls_auto_file", "WinAmp-Playlist"},
    {".plv", 8, 0, 59628, FileTypeListed, "plv_auto_file", "VideoCD-Playlist"},
    {".txt", 8, 0, 10128, 0, "txt_auto_file", "iTunes-Playlist"},
    {".xml", 8, 0, 10131, 0, "xml_auto_file", "iTunes-Playlist"},
    {".aus", 14, 0, 59541, 0, "aus_auto_file", "Tavik-AudioFX"},
    {".vis", 15, 0, 59542, 0, "vis_auto_file", "Tavik-VazazOR"},
    {".m3x", 8, 0, 59627, FileTypeListed | FileTypeFlagB, "m3x_auto_file", "PhotoCD-Playlist"},
    {".alb", 8, 0, 59699, FileTypeListed | FileTypeFlagB, "alb_auto_file", "Tavik Fotoalbum"},
    {".zip", 33, 0, 59707, FileTypeListed, "zip_auto_file", "Safety ZIP"},
    {".mov", 37, 1, 64212, FileTypeListed | FileTypeFlagB, "mov_auto_file", "Quicktime-Video"},
    // Containers the media libraries read. Video containers take the
    // QuickTime kind, whose files are measured and shown through the video
    // reader; audio-only ones the spare audio kind with Ogg's capabilities.
    // ".ts" stays out: on a user's disk it is as often program source.
    {".mp4", 37, 1, 64212, FileTypeListed | FileTypeFlagB, "mp4_auto_file", "MPEG-4 Video"},
    {".m4v", 37, 1, 64212, FileTypeListed | FileTypeFlagB, "m4v_auto_file", "MPEG-4 Video"},
    {".3gp", 37, 1, 64212, FileTypeListed | FileTypeFlagB, "3gp_auto_file", "3GPP Video"},
    {".mkv", 37, 1, 64213, FileTypeListed | FileTypeFlagB, "mkv_auto_file", "Matroska Video"},
    {".webm", 37, 1, 64213, FileTypeListed | FileTypeFlagB, "webm_auto_file", "WebM Video"},
    {".ogv", 37, 1, 64213, FileTypeListed | FileTypeFlagB, "ogv_auto_file", "Ogg Video"},
    {".flv", 37, 1, 64213, FileTypeListed | FileTypeFlagB, "flv_auto_file", "Flash Video"},
    {".mts", 37, 1, 64213, FileTypeListed | FileTypeFlagB, "mts_auto_file", "AVCHD Video"},
    {".m2ts", 37, 1, 64213, FileTypeListed | FileTypeFlagB, "m2ts_auto_file", "AVCHD Video"},
    {".m4a", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "m4a_auto_file", "MPEG-4 Audio"},
    {".m4b", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "m4b_auto_file", "MPEG-4 Audiobook"},
    {".aac", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "aac_auto_file", "AAC Audio"},
    {".flac", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "flac_auto_file", "FLAC Audio"},
    {".opus", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "opus_auto_file", "Opus Audio"},
    {".oga", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "oga_auto_file", "Ogg Audio"},
    {".mka", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "mka_auto_file", "Matroska Audio"},
    {".wv", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "wv_auto_file", "WavPack Audio"},
    {".ape", 38, 1, 64214, FileTypeListed | FileTypeFlagB, "ape_auto_file", "Monkey's Audio"},
    {".crw", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "crw_raw_auto_file", "crw Raw-Image"},
    {".cr2", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "cr2_raw_auto_file", "cr2 Raw-Image"},
    {".mrw", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "mrw_raw_auto_file", "mrw Raw-Image"},
    {".nef", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "nef_raw_auto_file", "nef Raw-Image"},
    {".thm", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "thm_raw_auto_file", "thm Raw-Image"},
    {".bay", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "bay_raw_auto_file", "bay Raw-Image"},
    {".erf", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "erf_raw_auto_file", "erf Raw-Image"},
    {".raf", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "raf_raw_auto_file", "raf Raw-Image"},
    {".raw", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "raw_raw_auto_file", "raw Raw-Image"},
    {".k25", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "k25_raw_auto_file", "k25 Raw-Image"},
    {".kdc", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "kdc_raw_auto_file", "kdc Raw-Image"},
    {".dcr", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "dcr_raw_auto_file", "dcr Raw-Image"},
    {".dng", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "dng_raw_auto_file", "dng Raw-Image"},
    {".orf", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "orf_raw_auto_file", "orf Raw-Image"},
    {".pef", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "pef_raw_auto_file", "pef Raw-Image"},
    {".rdc", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "rdc_raw_auto_file", "rdc Raw-Image"},
    {".x3f", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "x3f_raw_auto_file", "x3f Raw-Image"},
    {".cs1", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "cs1_raw_auto_file", "cs1 Raw-Image"},
    {".sti", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "sti_raw_auto_file", "sti Raw-Image"},
    {".sr2", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "sr2_raw_auto_file", "sr2 Raw-Image"},
    {".srf", 27, 1, 59583, FileTypeListed | FileTypeFlagB, "srf_raw_auto_file", "srf Raw-Image"},
    // Read through libwebp; last, so that every older entry keeps its place.
    {".webp", 27, 0, 59583, FileTypeListed | FileTypeFlagB, "webp_auto_file", "WebP-Bilder"},
};

// Works from the number alone and never reads FileTypeTable, so the two are kept in step by hand:
// each textNumber used in the table has its case here, and a row with a new number needs a new
// case. The results are string literals, valid for the whole run and not to be freed. They are
// independent of an entry's description: the .png row describes itself as PNG-Bilder, but its
// number 59583 gives Photos.
const char* GetFileTypeText(DWORD textNumber) {
  switch (textNumber) {
    // Number of the .pls row. The .m3u row uses 59539, which gives the very same words, so a
    // returned text cannot be traced back to one number.
    case 10125: return "Winamp playlist";
    // The .txt and .xml rows have the playlist type 8, yet their texts name just the general file
    // format. Neither row is marked FileTypeListed.
    case 10128: return "Text file";
    case 10131: return "XML file";
    // No table row carries this number or the next one, 12076. A walk over the table therefore
    // never arrives at them; a caller has to pass them itself.
    case 12063: return "All files";
    case 12076: return "All supported audio formats";
    // A whole sentence for a message, not the name of a kind. No table row refers to it, so it
    // must not be mistaken for a spare kind number.
    case 12221: return "Saving all current setups into one playlist is not permitted.";
    case 59521: return "WAVE audio";
    case 59522: return "MP3 audio";
    // Shared by .mp2 and .mpa, both of type 19. The .mpg and .mpeg rows are also described as
    // MP2-Audio, but have type 18 and number 59651, so they get a different text.
    case 59523: return "MP2 audio";
    case 59524: return "Windows Media Audio";
    case 59525: return "OggVorbis audio";
    case 59526: return "CD audio tracks";
    // The rows .au, .aif, .snd and .asf all have type 5 but the four numbers 59529 to 59532. The
    // type alone cannot choose the text; the number has to come from the row of the file's
    // extension.
    case 59529: return "Sun audio";
    case 59530: return "Quicktime audio files";
    case 59531: return "Sound file";
    case 59532: return "ASF file";
    case 59534: return "AVI video";
    case 59535: return "Tavik Video CD";
    case 59536: return "WMV video";
    // First of the playlist texts in the 59000 range. Type 8 covers eight rows with eight
    // different numbers, from .plr here to .alb at 59699, so a text looked up through the first
    // row of type 8 would call each of them Playlist.
    case 59538: return "Playlist";
    case 59539: return "Winamp playlist";
    case 59541: return "Audio FX preset";
    case 59542: return "Video FX preset";
    // The most widely shared number: each row of type 27 uses it, the raw camera formats and .webp
    // included. The .jpx row uses it too, although its type is 28, so this text does not prove
    // that a file has type 27.
    case 59583: return "Photos";
    case 59627: return "Photo CD playlist";
    case 59628: return "Video CD playlist";
    // Number of .vob. The .dat row has the same type 21 but uses 59649, so the two extensions are
    // told apart by their texts and not by their type.
    case 59644: return "DVD Video";
    case 59649: return "SVCD video";
    case 59651: return "MP2 Audio/Video";
    case 59653: return "MPEG video";
    case 59699: return "Tavik photo album";
    case 59707: return "Protected ZIP";
    // Serves .mov and also .mp4, .m4v and .3gp, so changing the words here renames all four. The
    // other rows of type 37, such as .mkv and .webm, use 64213 and show the plain word Video.
    case 64212: return "Quicktime Video";
    case 64213: return "Video";
    // One text for all nine rows of type 38, from .m4a to .ape. A finer name, such as FLAC Audio,
    // is found only in the description of the row.
    case 64214: return "Audio";
    // A heading over many formats, like 12076 for audio; no row of the table carries it.
    case 64223: return "All supported picture formats";
    // Numbers between the cases end here as well: 59527, for example, gives null although its
    // neighbours have texts. A caller that passes a number from outside the table must test the
    // result before using it as a string.
    default: return nullptr;
  }
}
