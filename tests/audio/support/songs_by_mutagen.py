#!/usr/bin/env python3
"""Songs made and tagged by the tools users tag with, for the song readers'
tests: lame, sox and FFmpeg make them from a spoken wave, mutagen tags them
(an ID3 version 1 tag alone, version 1 beside 2.3, two-valued 2.4, Vorbis
comments, FLAC's, MP4 atoms, ASF attributes, APEv2). Each song's tags as
mutagen reads them back are printed, one line per song: the name, title,
artist, album, track, year and genre, tab-separated, several values of a
field joined by " / ".

Usage: songs_by_mutagen.py <folder> <speech.wav>
"""
import subprocess, sys, os
import mutagen
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TRCK, TDRC, TCON
from mutagen.mp4 import MP4
from mutagen.asf import ASF
from mutagen.apev2 import APEv2
from mutagen.flac import FLAC
from mutagen.oggvorbis import OggVorbis

folder, speech = sys.argv[1], sys.argv[2]
def run(*args): subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
def path(name): return os.path.join(folder, name)
def ffmpeg(name, *codec): run("ffmpeg", "-v", "error", "-y", "-i", speech, *codec, path(name))
def v1(title, artist, album, year, track, genre):
    def field(text, size): return text.encode("latin-1").ljust(size, b"\0")[:size]
    return b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + b"\0" * 28 + b"\0" + bytes([track, genre])

# An MP3 with only a version 1 tag (Latin-1).
run("lame", "--quiet", "-V2", speech, path("v1-only.mp3"))
with open(path("v1-only.mp3"), "ab") as f: f.write(v1("Erstes Lied", "J\u00f6rg", "Lieder", "1999", 4, 17))
# Version 2.3 beside a version 1 tag that alone holds the album, year and genre.
run("lame", "--quiet", "-V2", speech, path("v1v2.mp3"))
tag = ID3(); tag.add(TIT2(encoding=1, text="Zweites Lied")); tag.add(TPE1(encoding=1, text="Ann")); tag.add(TRCK(encoding=0, text="2/9"))
tag.save(path("v1v2.mp3"), v1=0, v2_version=3)
with open(path("v1v2.mp3"), "ab") as f: f.write(v1("Old title", "Old artist", "Alben", "2003", 7, 20))
# Version 2.4 with two values of a frame.
run("lame", "--quiet", "-V2", speech, path("two.mp3"))
tag = ID3(); tag.add(TIT2(encoding=3, text="Drittes Lied")); tag.add(TPE1(encoding=3, text=["Ann", "Bob"]))
tag.add(TALB(encoding=3, text="Lieder")); tag.add(TRCK(encoding=3, text="3")); tag.add(TDRC(encoding=3, text="2021-05-04"))
tag.add(TCON(encoding=3, text=["Rock", "Pop"])); tag.save(path("two.mp3"), v1=0, v2_version=4)
# 30 ms of speech at the lowest VBR quality: a few frames only.
run("sox", speech, path("short.wav"), "trim", "1", "0.03")
run("lame", "--quiet", "-V9", path("short.wav"), path("short.mp3")); os.remove(path("short.wav"))
# Vorbis comments, FLAC's, MP4 atoms, ASF attributes, an APEv2 tag.
values = dict(title="Viertes Lied", artist="Ann", album="Lieder", track="5", year="2019", genre="Jazz")
ffmpeg("song.ogg", "-c:a", "libvorbis", "-map_metadata", "-1"); ffmpeg("song.flac", "-c:a", "flac", "-map_metadata", "-1")
for kind, name in ((OggVorbis, "song.ogg"), (FLAC, "song.flac")):
    f = kind(path(name)); f.update(title=values["title"], artist=values["artist"], album=values["album"],
                                   tracknumber=values["track"], date=values["year"], genre=values["genre"]); f.save()
ffmpeg("song.m4a", "-c:a", "aac", "-map_metadata", "-1")
f = MP4(path("song.m4a")); f["\xa9nam"] = values["title"]; f["\xa9ART"] = values["artist"]; f["\xa9alb"] = values["album"]
f["trkn"] = [(5, 0)]; f["\xa9day"] = values["year"]; f["\xa9gen"] = values["genre"]; f.save()
ffmpeg("song.wma", "-c:a", "wmav2", "-map_metadata", "-1")
f = ASF(path("song.wma")); f["Title"] = values["title"]; f["Author"] = values["artist"]; f["WM/AlbumTitle"] = values["album"]
f["WM/TrackNumber"] = values["track"]; f["WM/Year"] = values["year"]; f["WM/Genre"] = values["genre"]; f.save()
ffmpeg("song.wv", "-c:a", "wavpack", "-map_metadata", "-1")
f = APEv2(); f.update(Title=values["title"], Artist=values["artist"], Album=values["album"], Track=values["track"],
                      Year=values["year"], Genre=values["genre"]); f.save(path("song.wv"))

# What mutagen reads back: several values joined by " / ".
def joined(v): return " / ".join(str(x) for x in v) if isinstance(v, list) else str(v)
def first(v): return v[0] if isinstance(v, list) else v
for name in sorted(os.listdir(folder)):
    if name == os.path.basename(speech): continue
    f = mutagen.File(path(name))
    t = f.tags
    row = dict(title="", artist="", album="", track="0", year="0", genre="")
    if t is None: pass
    elif isinstance(t, ID3):
        get = lambda k: joined(t[k].text) if k in t else ""
        row.update(title=get("TIT2"), artist=get("TPE1"), album=get("TALB"),
                   track=get("TRCK").split("/")[0] or "0", year=(str(t["TDRC"].text[0])[:4] if "TDRC" in t else "0"),
                   genre=" / ".join(t["TCON"].genres) if "TCON" in t else "")
    elif isinstance(f, MP4):
        row.update(title=first(t["\xa9nam"]), artist=first(t["\xa9ART"]), album=first(t["\xa9alb"]), track=str(t["trkn"][0][0]),
                   year=first(t["\xa9day"])[:4], genre=first(t["\xa9gen"]))
    elif isinstance(f, ASF):
        g = lambda k: str(first(t[k]))
        row.update(title=g("Title"), artist=g("Author"), album=g("WM/AlbumTitle"), track=g("WM/TrackNumber"), year=g("WM/Year"), genre=g("WM/Genre"))
    elif isinstance(t, APEv2):
        g = lambda k: str(t[k])
        row.update(title=g("Title"), artist=g("Artist"), album=g("Album"), track=g("Track"), year=g("Year"), genre=g("Genre"))
    else:
        g = lambda k: first(t[k]) if k in t else ""
        row.update(title=g("title"), artist=g("artist"), album=g("album"), track=g("tracknumber") or "0", year=g("date")[:4] or "0", genre=g("genre"))
    print("\t".join([name] + [row[k] for k in ("title", "artist", "album", "track", "year", "genre")]))
