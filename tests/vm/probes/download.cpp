// For bench/download_overhead.py: downloads one file again and again, with the progress box and without it.
#include "base/volumes.h"
#include "online/drivolan/download_run.h"
#include "tests/vm/probe.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

constexpr AsciiView Path = "/Large.zip";
constexpr StringView Name = u"Large.zip";
constexpr int Rounds = 4;

// Connecting and finding the server come before the first reading of the clock, so they are not
// counted. Committing the file and closing the box are.
Result<uint64_t> TimeDownload(const File& folder, bool withBox) {
  DownloadRun run;
  TRY(run.Open());
  TRY(run.ResolveDownloadServer());
  run.Expect(Path);
  const uint64_t start = __builtin_ia32_rdtsc();
  if (withBox) run.ShowProgress(Name);
  FileReplacements files{folder};
  TRY(run.FetchToFile(Path, files, Name));
  List<String> replaced;
  TRY(files.Commit(replaced));
  run.CloseProgress();
  return __builtin_ia32_rdtsc() - start;
}

}  // namespace

Status RunProbe() {
  const FeatureScreen screen;
  TRY(screen.Started());
  const File root = TRY(File::OpenVolume(TRY(ListVolumes())[0]));
  for (int round = 0; round < Rounds; ++round) {
    // Both ways are timed in each round, so a slow drift in the network's speed touches them
    // alike. The ticks are processor time stamps, not seconds, and are only good for comparing
    // with each other.
    const uint64_t without = TRY(TimeDownload(root, false));
    Report("ticks: %ld without the box, %ld with it", without, TRY(TimeDownload(root, true)));
  }
  return Status::Success;
}

}  // namespace tavrel
