/* A host of the panorama library written in plain C, as a C program would
   drive it: it fills the host's half of the callback table, hands the
   photos named on its command line to the library in order and prints
   every answer on standard output, one line each.

   Usage: pano_host [-o result.ppm] [-c poll] <work folder> <photo>...

   -o writes the fetched result as a binary PPM; -c answers "cancelled"
   from the given poll on (counted from 1). A photo the library refuses
   ends the run before stitching, as the program's host does.

   The library is linked by its name, seamjoin.so, and found by the dynamic
   loader; the one symbol the host needs is the export below. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "libs/seamjoin/PanoCallbacks.h"

void* InitPano(struct TPanoramaCallbacks* table);

enum { kMaxWidth = 8192, kMaxHeight = 8192 };

static const char* workFolder = "";
static unsigned char* result = NULL;
static int resultWidth = 0;
static int resultHeight = 0;
static int rowsDelivered = 0;
static int firstRow = -1;
static int cancelAt = 0;
static int polls = 0;

static void Progress(int position, int total) { (void)position, (void)total; }
static int IsCancelled(void) {
  ++polls;
  return cancelAt > 0 && polls >= cancelAt;
}
static void ResetProgress(void) {}
static void SetStatusText(const char* text) {
  if (text && *text) printf("status %s\n", text);
}
static void Notify(int code) { printf("notify %d\n", code); }
static const char* GetWorkFolder(void) { return workFolder; }

static void* ResultRow(void* sink, int y) {
  (void)sink;
  if (firstRow < 0) firstRow = y;
  ++rowsDelivered;
  if (!result || y < 0 || y >= resultHeight) return NULL;
  return result + (size_t)y * resultWidth * 4;
}

static int WritePpm(const char* path) {
  FILE* file = fopen(path, "wb");
  int x = 0, y = 0;
  if (!file) return 0;
  fprintf(file, "P6\n%d %d\n255\n", resultWidth, resultHeight);
  for (y = 0; y < resultHeight; ++y)
    for (x = 0; x < resultWidth; ++x) {
      const unsigned char* p = result + ((size_t)y * resultWidth + x) * 4;
      unsigned char rgb[3];
      rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
      fwrite(rgb, 1, 3, file);
    }
  return fclose(file) == 0;
}

int main(int argc, char** argv) {
  struct TPanoramaCallbacks table = {0};
  struct TPanoramaCallbacks second = {0};
  const char* output = NULL;
  int i = 1, first = 0, width = 0, height = 0, stitched = 0;
  while (i + 1 < argc && argv[i][0] == '-') {
    if (strcmp(argv[i], "-o") == 0) output = argv[i + 1];
    else if (strcmp(argv[i], "-c") == 0) cancelAt = atoi(argv[i + 1]);
    i += 2;
  }
  if (i >= argc) {
    fprintf(stderr, "usage: pano_host [-o result.ppm] [-c poll] <work folder> <photo>...\n");
    return 2;
  }
  workFolder = argv[i++];
  first = i;
  table.Progress = Progress;
  table.IsCancelled = IsCancelled;
  table.ResetProgress = ResetProgress;
  table.SetStatusText = SetStatusText;
  table.Notify = Notify;
  table.GetWorkFolder = GetWorkFolder;
  second = table;

  printf("init %d\n", InitPano(&table) != NULL);
  printf("again %d\n", InitPano(&second) != NULL);
  if (!table.Close) return 1;
  table.SetText(6001, "Search for image overlap %d and %d...");
  table.SetText(6013, "Prepare panorama...");
  for (i = first; i < argc; ++i) {
    const int added = table.AddImage(argv[i]);
    printf("add %d %d\n", i - first + 1, added);
    if (!added) break;
  }
  if (i == argc) {
    stitched = table.Stitch(&width, &height);
    printf("stitch %d\n", stitched);
  }
  if (stitched) {
    printf("size %d %d\n", width, height);
    if (width > 0 && height > 0 && width <= kMaxWidth && height <= kMaxHeight) {
      resultWidth = width;
      resultHeight = height;
      result = calloc((size_t)width * height, 4);
    }
    table.FetchResult(NULL, ResultRow);
    printf("rows %d first %d\n", rowsDelivered, firstRow);
    if (output && result && !WritePpm(output)) printf("cannot write %s\n", output);
  }
  table.Close();
  free(result);
  printf("closed\n");
  return 0;
}
