#pragma once
// The one table that crosses the border between the host and the panorama
// library: the host fills entries 0 to 5 with its own services, InitPano the
// rest with the library's operations. Both sides compile this header, so the
// layout is plain C and must not change.

#ifdef __cplusplus
extern "C" {
#endif

struct TPanoramaCallbacks {
  void (*Progress)(int position, int total);
  int (*IsCancelled)(void);
  void (*ResetProgress)(void);
  void (*SetStatusText)(const char* text);
  void (*Notify)(int code);
  const char* (*GetWorkFolder)(void);
  void (*SetText)(int id, const char* text);
  int (*AddImage)(const char* path);
  int (*Stitch)(int* width, int* height);
  void (*FetchResult)(void* sink, void* (*row)(void* sink, int y));
  void (*Close)(void);
};

// The library's only export. Null when the engine cannot be made, or while
// another panorama of this process is still open.
typedef void* (*InitPanoFunction)(struct TPanoramaCallbacks* table);

#ifdef __cplusplus
}
#endif
