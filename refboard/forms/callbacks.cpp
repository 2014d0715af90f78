#include "refboard/forms/callbacks.h"

#include "base/format.h"
#include "base/hex_text.h"
#include "base/protocol.h"
#include "protocols/boarvix.h"
#include "protocols/downloads.h"
#include "protocols/fanquil.h"
#include "protocols/flarion.h"
#include "protocols/guardel.h"
#include "refboard/drives/diskolva.h"
#include "refboard/form_ids.h"
#include "refboard/forms/boot_favorites.h"
#include "refboard/forms/profiles.h"
#include "refboard/forms/sensors.h"
#include "refboard/forms/tuning.h"
#include "refboard/log.h"
#include "refboard/mail/mail.h"
#include "refboard/memory/dram_data.h"
#include "refboard/post/post.h"
#include "uefi/form_browser2.h"

namespace tavrel::refboard {
namespace {

using enum uefi::BrowserAction;

Status ClearOwnership(const QuestionCall&) { return EditWorkingCopy(Stored::Ownership, 0, BytesOf(Ownership{})); }

Status ShowBoarvix(const QuestionCall&) { return TRY(RequireProtocol<BoarvixProtocol>())->ShowBoarvixPage(); }
Status OpenFanquil(const QuestionCall&) { return TRY(RequireProtocol<FanquilProtocol>())->RunFanquilPage(); }
Status OpenGuardel(const QuestionCall&) {
  Log("Guardel closed: %r", TRY(RequireProtocol<GuardelProtocol>())->ShowPage(nullptr));
  return Status::Success;
}

Status ClearCaseOpen(const QuestionCall&) { return ForgetCaseOpening(); }
Status UpdateFirmware(const QuestionCall&) { return TRY(RequireProtocol<FlarionProtocol>())->RunFileUpdate(0); }

Status UpdateOverNetwork(const QuestionCall&) {
  TRY(RequireProtocol<NetrovaProtocol>())->RunNetrovaUpdate();
  return Status::Success;
}
Status DownloadLanDrivers(const QuestionCall&) {
  return TRY(RequireProtocol<DrivolanProtocol>())->DownloadLanDrivers();
}
Status DownloadSataDriver(const QuestionCall&) {
  return TRY(RequireProtocol<DrivolanProtocol>())->DownloadStorageDriver("SATA");
}
Status CopySataDriver(const QuestionCall&) { return TRY(RequireProtocol<SataDriverCopyProtocol>())->CopySataDriver(); }

struct Handler {
  uint16_t Question;
  uefi::BrowserAction Action;
  Status (*Run)(const QuestionCall& call);
};

// A new callback gets a row here. An error in answer to Changing refuses the change.
// clang-format off
constexpr Handler Handlers[] = {
    {Question::BootFavorite1, Changed, EditBootFavorite<0>},
    {Question::BootFavorite2, Changed, EditBootFavorite<1>},
    {Question::BootFavorite3, Changed, EditBootFavorite<2>},
    {Question::BootFavorite4, Changed, EditBootFavorite<3>},
    {Question::BootFavorite5, Changed, EditBootFavorite<4>},
    {Question::BootFavorite6, Changed, EditBootFavorite<5>},
    {Question::BootFavorite7, Changed, EditBootFavorite<6>},
    {Question::BootFavorite8, Changed, EditBootFavorite<7>},
    {Question::Boarvix, Changed, ShowBoarvix},
    {Question::Helpora, Changed, RequestSupport},
    {Question::SaveProfile1, Changed, WithProfileSlot<SaveProfile, 0>},
    {Question::SaveProfile2, Changed, WithProfileSlot<SaveProfile, 1>},
    {Question::SaveProfile3, Changed, WithProfileSlot<SaveProfile, 2>},
    {Question::LoadProfile1, Changed, WithProfileSlot<LoadProfile, 0>},
    {Question::LoadProfile2, Changed, WithProfileSlot<LoadProfile, 1>},
    {Question::LoadProfile3, Changed, WithProfileSlot<LoadProfile, 2>},
    {Question::SaveProfileFile, Changed, SaveProfileFile},
    {Question::LoadProfileFile, Changed, LoadProfileFile},
    {Question::DetectDrivesNow, FormOpen, ShowSwitchedDrives},
    {Question::DetectDrivesNow, Changed, DetectDrivesNow},
    {Question::DetectDrivesAtNextStart, Changed, DetectDrivesAtNextStart},
    {Question::Memtuna, Changed, OpenMemtuna},
    {Question::Guardel, Changed, OpenGuardel},
    {Question::TuningPreset, Changed, ApplyTuningPreset},
    {Question::BaseClock, Changing, CheckBaseClock},
    {Question::ClearOwnership, Changed, ClearOwnership},
    {Question::PollSensors, FormOpen, PollSensors},
    {Question::PollSensors, Changing, PollSensors},
    {Question::Fanquil, Changed, OpenFanquil},
    {Question::ClearCaseOpen, Changed, ClearCaseOpen},
    {Question::Flarion, Changed, UpdateFirmware},
    {Question::Netrova, Changed, UpdateOverNetwork},
    {Question::DownloadLanDrivers, Changed, DownloadLanDrivers},
    {Question::DownloadSataDriver, Changed, DownloadSataDriver},
    {Question::CopySataDriver, Changed, CopySataDriver},
};
// clang-format on

}  // namespace

Status RunCallback(uint16_t question, uefi::BrowserAction action, const QuestionCall& call) {
  for (const Handler& handler : Handlers) {
    if (handler.Question == question && handler.Action == action) return handler.Run(call);
  }
  // A change that nobody objects to is accepted.
  return action == Changing || action == Changed ? Status::Success : Status::Unsupported;
}

Status EditWorkingCopy(const VariableName& variable, size_t offset, ByteSpan bytes) {
  auto* browser = TRY(RequireProtocol<uefi::FormBrowser2>());
  const String block =
      TRY(Format(u"OFFSET=%x&WIDTH=%x&VALUE=%s", offset, bytes.size(), TRY(BufferToHexString(bytes)).View()));
  size_t size = block.BytesWithTerminator().size();
  // The browser writes to the text only when it is asked to retrieve.
  return browser->BrowserCallback(browser, &size, const_cast<char16_t*>(block.CString()), false, &variable.Vendor,
                                  variable.Name);
}

}  // namespace tavrel::refboard
