/* A host of the panorama library written in plain C, as a C program would
   drive it: it fills the host's half of the callback table, hands the
   photos named on its command line to the library in order and prints
   every answer on standard output, one line each.

   Usage: pano_host <work folder> <photo>...

   The library is linked by its name, seamjoin.so, and found by the dynamic
   loader; the one symbol the host needs is the export below. */

#include <stdio.h>

#include "seamjoin/PanoCallbacks.h"

void* InitPano(struct TPanoramaCallbacks* table);

static const char* workFolder = "";
static unsigned char resultRow[4 * 4096];
static int rowsDelivered = 0;
static int firstRow = -1;

static void Progress(int position, int total) { (void)position, (void)total; }
static int IsCancelled(void) { return 0; }
static void ResetProgress(void) {}
static void SetStatusText(const char* text) { printf("status %s\n", text); }
static void Notify(int code) { printf("notify %d\n", code); }
static const char* GetWorkFolder(void) { return workFolder; }

static void* ResultRow(void* sink, int y) {
  (void)sink;
  if (firstRow < 0) firstRow = y;
  ++rowsDelivered;
  return resultRow;
}

int main(int argc, char** argv) {
  struct TPanoramaCallbacks table = {0};
  struct TPanoramaCallbacks second = {0};
  int i = 0, width = 0, height = 0;
  if (argc < 2) {
    fprintf(stderr, "usage: pano_host <work folder> <photo>...\n");
    return 2;
  }
  workFolder = argv[1];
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
  for (i = 2; i < argc; ++i) printf("add %d %d\n", i - 1, table.AddImage(argv[i]));
  printf("stitch %d\n", table.Stitch(&width, &height));
  table.FetchResult(NULL, ResultRow);
  printf("rows %d first %d\n", rowsDelivered, firstRow);
  table.Close();
  printf("closed\n");
  return 0;
}
