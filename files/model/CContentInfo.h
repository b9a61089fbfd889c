#pragma once
// The tags of a media file: first base of the media-file record. Only what
// the file model touches is here; the tag readers and writers of the audio
// side fill it.

#include "files/model/CRatingInfo.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CContentInfo {
 public:
  // Tag-presence bits.
  static constexpr WORD HasTitle = 0x01;
  static constexpr WORD HasAlbum = 0x02;
  static constexpr WORD HasArtist = 0x04;
  static constexpr WORD HasComment = 0x08;
  static constexpr WORD HasDate = 0x10;
  static constexpr WORD HasGenre = 0x20;
  static constexpr WORD HasTrack = 0x40;
  static constexpr WORD NoTrack = 0xFFFF;
  // Size of the tag block of the player file record.
  static constexpr int TagBlockSize = 132;
  // Where the 16-bit genre number lies in the block.
  static constexpr int TagBlockGenre = 130;
  // The genre number of a genre that is not in the audio genre list.
  static constexpr WORD NoGenre = 0xFFFF;
  // Where the tag block lies in the player file record.
  static constexpr int kPlayerRecordTagBlock = 848;
  // The day of the week that marks a date the user removed.
  static constexpr WORD DateRemovedMark = 9;

  CContentInfo() { ClearContent(); }
  virtual ~CContentInfo() = default;
  CContentInfo(const CContentInfo&) = default;
  CContentInfo& operator=(const CContentInfo&) = default;

  void ClearContent();

  void SetTitle(const char* text) { SetText(m_title, text, HasTitle); }
  void SetArtist(const char* text) { SetText(m_artist, text, HasArtist); }
  void SetAlbum(const char* text) { SetText(m_album, text, HasAlbum); }
  void SetGenre(const char* text) { SetText(m_genre, text, HasGenre); }
  void SetComment(const char* text) { SetText(m_comment, text, HasComment); }
  // A text that reads as a non-zero number becomes the year of the date;
  // an empty text or 0 clears the date.
  void SetYear(const char* text);
  void SetYearNumber(int year);
  void SetDate(const SYSTEMTIME& date);
  // 1900-01-01 00:00:00.000, day of week 1, and no date flag.
  void ResetDate();
  // The date flag cleared and the mark set, so that the database writer
  // removes the stored date.
  void MarkDateRemoved();
  // 1 when the mark was set (it is taken away), else 0.
  int TakeDateRemovedMark();
  void SetTrackNumber(WORD track);
  // The genre of that number in the audio genre list; a number outside the
  // list clears the genre.
  void SetGenreIndex(UINT index);
  // The number of the genre text in the audio genre list; NoGenre when it
  // is not there.
  WORD GetGenreIndex() const;
  void SetCategoryCount(WORD count) { m_categoryCount = count; }
  WORD GetCategoryCount() const { return m_categoryCount; }

  const CString& GetTitle() const { return m_title; }
  const CString& GetArtist() const { return m_artist; }
  const CString& GetAlbum() const { return m_album; }
  const CString& GetGenre() const { return m_genre; }
  const CString& GetComment() const { return m_comment; }
  // 0 when no date is known.
  int GetYear() const { return (m_tagFlags & HasDate) ? m_date.wYear : 0; }
  // The tag's date, null when the tag gives none.
  const SYSTEMTIME* GetDate() const { return (m_tagFlags & HasDate) ? &m_date : nullptr; }
  WORD GetTrackNumber() const { return m_trackNumber; }
  // The track as a number, empty for none.
  CString GetTrackNumberText() const;
  WORD GetTagFlags() const { return m_tagFlags; }

  // The 132-byte tag block of the player file record: texts of at most 30
  // characters, the year in digits, the genre number.
  void ExportTagBlock(BYTE* block, WORD genreNumber, bool fourDigitYear) const;
  // Texts and year of the block, its genre by number in the audio list.
  void ReadTagBlock(const BYTE* block);
  // The tag block of a 1,328-byte player file record.
  void ReadPlayerRecord(const BYTE* record) { ReadTagBlock(record + kPlayerRecordTagBlock); }
  // Writes the tags over a block: a date outside 1 ... 9998 leaves the
  // block's year as it was, no date clears it; the genre by its number.
  void WriteTagBlock(BYTE* block) const;

  // A file name from the tags for the naming modes 2 ... 7 of conversions
  // (track, album, artist and title in the mode's order, falling back to a
  // simpler mode where a tag is missing); false for any other mode.
  bool MakeFileName(int mode, CString& name) const;
  // Puts that name in the place of the file title of a 260-byte path,
  // keeping its folder and extension.
  bool ApplyNameToPath(int mode, char* path) const;

  // Keeps only the tags `other` has too, with the same value: what a
  // selection of several files shares.
  void KeepCommonTags(const CContentInfo& other);

  DWORD m_metadataSource = 0;
  CString m_title;
  CString m_artist;
  CString m_album;
  CString m_genre;
  CString m_comment;
  SYSTEMTIME m_date = {};
  WORD m_trackNumber = NoTrack;
  WORD m_categoryCount = 0;
  WORD m_tagFlags = 0;
  CRatingInfo m_rating;
  DWORD m_tagsRead = 0;

 private:
  void SetText(CString& field, const char* text, WORD flag);
};

// The display title of a player file record from its tag block: "artist -
// title", the title alone, or the file's name without folder and extension.
void MakePlayerRecordTitle(BYTE* record);

// Dates equal to the millisecond; the day of the week is not compared.
bool IsSameDate(const SYSTEMTIME& a, const SYSTEMTIME& b);
// -1, 0 or 1 by year, month, day, hour, minute, second and milliseconds.
int CompareDate(const SYSTEMTIME& a, const SYSTEMTIME& b);
