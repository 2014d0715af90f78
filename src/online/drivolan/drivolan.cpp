#include "online/drivolan/drivolan.h"

#include "base/ascii_case.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/volumes.h"
#include "core/browser/working_copy.h"
#include "core/hii/strings.h"
#include "online/drivolan/download_run.h"
#include "online/drivolan/driver_lists.h"
#include "online/drivolan/targets.h"
#include "online/http/failure_words.h"
#include "protocols/board_info.h"
#include "protocols/downloads.h"
#include "protocols/net_config.h"
#include "resources/string_ids.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr StringView SupportFolder = u"NorvaneSupport";

// Users quote the codes to the board maker's support.
struct Failure {
  StringId Text;
  std::optional<uint8_t> Code;  // Without one, the low byte of the status.
};
constexpr Failure NoPostManager{Str::NoDriversUpdate, 0};
constexpr Failure NoBoardInfo{Str::NoDriversUpdate, 1};
constexpr Failure NoNetwork{Str::NetworkConnectionFail, 2};
constexpr Failure NoWebServer{Str::NetworkConnectionFail};
constexpr Failure NoDriverList{Str::NoDriversUpdate, 3};
constexpr Failure DriverListFailed{Str::NetworkConnectionFail, 3};
constexpr Failure BadDriverList{Str::NoDriversUpdate, 5};
constexpr Failure BadInstallerList{Str::NoDriversUpdate, 6};
constexpr Failure InstallerListFailed{Str::NetworkConnectionFail, 6};
constexpr Failure NoDisk{Str::NoSupportedDisk, 7};
constexpr Failure StorageDownloadFailed{Str::ErrorWhenDownloading, 8};
constexpr Failure LanDownloadFailed{Str::ErrorWhenDownloading, 9};

struct Download {
  AsciiString Path;
  String Name;  // On the disk.
};

AsciiView FileNameOf(AsciiView path) { return path.substr(path.rfind('/') + 1); }

Status AddDownload(List<Download>& downloads, AsciiView path, AsciiView name) {
  String saved = TRY(Widen(name == "Setup.txt" ? "Setup.ini" : name));
  if (!IsPlainFileName(saved)) return Status::SecurityViolation;
  AsciiString source = TRY(AsciiString::From(path));
  return downloads.Append({std::move(source), std::move(saved)});
}

// What the servers have, and what the user wants of it.
struct Order {
  AsciiView Tag;
  List<DriverFile> Drivers;  // For the chosen operating system.
  List<AsciiView> InstallerPaths;
};

// The installer, and the one driver with which the new system gets on the network to fetch the rest.
Result<List<Download>> PlanLanDownloads(const Order& order) {
  List<Download> downloads;
  for (const AsciiView path : order.InstallerPaths) {
    auto whole = TRY(AsciiString::From("/setup"));
    TRY(whole.Append(path));
    TRY(AddDownload(downloads, whole, FileNameOf(path)));
  }
  TRY(AddDownload(downloads, order.Drivers[0].Path, "LanDriver.zip"));
  return downloads;
}

Result<List<Download>> PlanStorageDownloads(const Order& order) {
  List<Download> downloads;
  for (const DriverFile& driver : order.Drivers) {
    const AsciiView name = FileNameOf(driver.Path);
    if (TextAfter(name, "Floppy_RSTe")) continue;
    TRY(AddDownload(downloads, driver.Path, StartsWithAnyCase("sata", order.Tag) ? "SATAFLOPPY.zip" : name));
  }
  return downloads;
}

using Planner = Result<List<Download>> (*)(const Order& order);

class DriverDownload {
 public:
  Status Run(AsciiView tag, Planner plan, const Failure& downloadFailed);

 private:
  template <typename Outcome>
  Outcome OrTell(Outcome outcome, const Failure& failure);

  Status OpenNetwork();
  Result<Order> ReadLists(AsciiView model, AsciiView tag);
  Status DownloadAll(const Order& order, Planner plan, Handle volume);

  DownloadRun run_;
  // The order points into these.
  Buffer driverList_;
  Buffer installerList_;
  // Of a set whose replacement has failed midway.
  List<String> replaced_;
};

Status KeepChosenSystem(const PostManagerProtocol& postManager, List<DriverFile>& drivers) {
  const auto systems = TRY(ListOperatingSystems(drivers));
  List<String> names;
  for (const AsciiView system : systems) TRY(names.Append(TRY(Widen(system))));
  const size_t chosen = TRY(ChooseText(postManager, Str::SelectOperatingSystem, names));
  drivers.RemoveIf([&](const DriverFile& driver) { return !EqualsAnyCase(driver.System, systems[chosen]); });
  return Status::Success;
}

Status DriverDownload::Run(AsciiView tag, Planner plan, const Failure& downloadFailed) {
  const auto* postManager = TRY(OrTell(RequireProtocol<PostManagerProtocol>(), NoPostManager));
  const auto* board = TRY(OrTell(RequireProtocol<BoardInfoProtocol>(), NoBoardInfo));
  run_.ShowProgress(ProgramString(Str::InitializingConnection));
  TRY(OrTell(OpenNetwork(), NoNetwork));
  TRY(OrTell(run_.ResolveDownloadServer(), NoWebServer));
  Order order = TRY(ReadLists(FieldText(board->Identity.Model), tag));
  run_.CloseProgress();

  TRY(KeepChosenSystem(*postManager, order.Drivers));
  const auto isWritable = [](Handle volume) { return !IsVolumeReadOnly(volume); };
  const auto volume = ChooseVolume(*postManager, Str::SelectWhereToSave, isWritable);
  // The user has closed the list, and needs no word of it.
  if (volume.Error() == Status::Aborted) return Status::Aborted;
  TRY(OrTell(volume, NoDisk));
  return OrTell(DownloadAll(order, plan, *volume), downloadFailed);
}

template <typename Outcome>
Outcome DriverDownload::OrTell(Outcome outcome, const Failure& failure) {
  if (const Status status = detail::StatusOf(outcome); IsError(status)) {
    run_.CloseProgress();
    const String text = ProgramString(DescribeDownloadFailure(status, {Str::DriverDownloadCancelled, failure.Text}));
    // The user has stopped a transfer, which is no error.
    if (status == Status::Aborted) {
      std::ignore = ShowOutcomeBox(ProgramString(Str::Drivolan), text);
      return outcome;
    }
    const uint8_t code = failure.Code.value_or(static_cast<uint8_t>(status));
    const String replaced = ReplacedLine(replaced_).ValueOr({});
    const auto message = Format(u"%s (Error code:%d)%s", text.View(), code, replaced.View());
    if (message) std::ignore = ShowOutcomeBox(ProgramString(Str::Drivolan), *message);
  }
  return outcome;
}

// A board without network settings has no network.
Status DriverDownload::OpenNetwork() {
  NetConfigData settings;
  TRY(HiiGetBrowserData(NetConfigVariable, MutableBytesOf(settings)));
  return run_.Open();
}

Result<Order> DriverDownload::ReadLists(AsciiView model, AsciiView tag) {
  // Only a server that says it has no such list means that there is nothing for the board; any other failure is one.
  auto driverList = run_.QueryDriverList(model);
  const Status driverListStatus = driverList.Error();
  driverList_ =
      TRY(OrTell(std::move(driverList), driverListStatus == Status::NotFound ? NoDriverList : DriverListFailed));
  auto installerList = run_.Fetch("/setup/Browser.xml");
  if (IsError(installerList.Error()) && installerList.Error() != Status::NotFound) {
    return OrTell(installerList.Error(), InstallerListFailed);
  }
  installerList_ = std::move(installerList).ValueOr({});
  run_.SetProgress(90);
  Order order{tag};
  order.Drivers = TRY(OrTell(ParseDriverList(ResponseText(driverList_), tag), BadDriverList));
  order.InstallerPaths = TRY(OrTell(ParseBrowserXml(ResponseText(installerList_), model), BadInstallerList));
  return order;
}

Status DriverDownload::DownloadAll(const Order& order, Planner plan, Handle volume) {
  const List<Download> downloads = TRY(plan(order));
  if (downloads.empty()) return Status::Success;
  run_.ShowProgress(downloads[0].Name);
  for (const Download& download : downloads) TRY(run_.Expect(download.Path));
  const File root = TRY(File::OpenVolume(volume));
  TRY(run_.CheckRoom(root));
  const File folder = TRY(root.CreateDirectory(SupportFolder));
  // A driver's files belong together: none replaces its older one until every one has come whole.
  FileReplacements files{folder};
  for (const Download& download : downloads) {
    run_.ShowProgress(download.Name);
    TRY(run_.FetchToFile(download.Path, files, download.Name));
  }
  return files.Commit(replaced_);
}

Status DrivolanDownloadLanDrivers() { return DriverDownload{}.Run("LAN", PlanLanDownloads, LanDownloadFailed); }

Status DrivolanDownloadStorageDriver(const char* tag) {
  if (tag == nullptr) return Status::InvalidParameter;
  return DriverDownload{}.Run(tag, PlanStorageDownloads, StorageDownloadFailed);
}

constexpr DrivolanProtocol Drivolan{DrivolanDownloadLanDrivers, DrivolanDownloadStorageDriver};

}  // namespace

void DrivolanStartup() {
  if (LocateProtocol<DrivolanProtocol>() == nullptr) InstallOnNewHandle(Drivolan);
}

}  // namespace tavrel
