#include "entry.h"

#include "base/protocol.h"
#include "core/browser/form_browser.h"
#include "core/forms/browser_data.h"
#include "core/hii/protocols.h"
#include "core/hii/strings.h"
#include "core/startup/teardown.h"
#include "core/variables/cache.h"
#include "post/post_manager.h"
#include "resources/string_ids.h"
#include "sim/products.h"
#include "tests/support/child_process.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

// All that would dangle if the firmware unloaded the driver.
auto Registrations() {
  size_t handleBytes = 0;
  gBS->LocateHandle(uefi::SearchType::AllHandles, nullptr, nullptr, &handleBytes, nullptr);
  return std::tuple{handleBytes,       sim::PackageLists().size(),   sim::PackageListenerCount(),
                    sim::OpenEvents(), sim::LivePoolBlocks().size(), LocateProtocol<uefi::FormBrowser2>()};
}

template <typename Protocol>
void Remove() {
  const Handle handle = Must(LocateHandles(Protocol::Id))[0];
  Must(UninstallProtocol(handle, *HandleProtocol<Protocol>(handle)));
}

class StartUp : public ServicesTest {
 protected:
  StartUp() {
    AllowResidentState();
    Must(InstallProtocol(earlierHandle_, earlierBrowser_));
  }

  void ExpectCleanFailure(Handle image, Status status) {
    const auto before = Registrations();
    EXPECT_EQ(ModuleEntryPoint(image, gST), status);
    EXPECT_EQ(Registrations(), before);
  }

  const uefi::FormBrowser2 earlierBrowser_{};
  Handle earlierHandle_ = nullptr;
};

TEST_F(StartUp, InstallsBothProtocolsOnOneHandleInPlaceOfTheEarlierBrowser) {
  Must(ModuleEntryPoint(sim::LoadDriverImage(), gST));

  const List<Handle> browsers = Must(LocateHandles(uefi::FormBrowser2::Id));
  ASSERT_EQ(browsers.size(), 1u);
  EXPECT_EQ(HandleProtocol<uefi::FormBrowser2>(browsers[0]), &OwnFormBrowser);
  EXPECT_EQ(HandleProtocol<PostManagerProtocol>(browsers[0]), &gPostManager);
  EXPECT_EQ(ProgramString(Str::LanguageName), u"English");
  EXPECT_EQ(gVariableCache.size(), gVariableList.size());
}

TEST_F(StartUp, GoesOnWithoutItsStrings) {
  const Handle image = sim::LoadDriverImage();
  Remove<uefi::HiiPackageListHeader>();
  Must(ModuleEntryPoint(image, gST));
  EXPECT_EQ(HiiGetString(OwnPackageMarker(), Str::LanguageName).Error(), Status::NotFound);
}

TEST_F(StartUp, FailsCleanlyWithoutAnHiiService) {
  Remove<uefi::HiiConfigRouting>();
  ExpectCleanFailure(sim::LoadDriverImage(), Status::NotFound);
}

TEST_F(StartUp, FailsCleanlyWithoutTheSetupDataSection) {
  sim::Volume volume = sim::BoardVolume();
  for (sim::FirmwareFile& file : volume) {
    std::erase_if(file.Sections, [](auto& section) { return section.Type == uefi::SectionType::FreeformSubtypeGuid; });
  }
  ExpectCleanFailure(sim::LoadDriverImage(volume), Status::NotFound);
}

class StartUpWithoutNotifications : public StartUp {
 protected:
  StartUpWithoutNotifications() {
    gBS->RegisterProtocolNotify = [](const Guid*, EventHandle, void**) { return Status::OutOfResources; };
  }
};

TEST_F(StartUpWithoutNotifications, PutsTheEarlierBrowserBack) {
  ExpectCleanFailure(sim::LoadDriverImage(), Status::OutOfResources);
  EXPECT_EQ(LocateProtocol<PostManagerProtocol>(), nullptr);
}

TEST_F(StartUpWithoutNotifications, PutsItBackOnItsOwnHandleWhenThatIsStillThere) {
  Must(InstallProtocol(earlierHandle_, uefi::EndOfDevicePath));
  ExpectCleanFailure(sim::LoadDriverImage(), Status::OutOfResources);
  EXPECT_EQ(HandleProtocol<uefi::FormBrowser2>(earlierHandle_), &earlierBrowser_);
}

TEST_F(StartUp, ShortOfMemoryItEitherStartsOrLeavesNothingBehind) {
  const Handle image = sim::LoadDriverImage();
  bool struck = true;
  for (size_t n = 1; struck && !HasFailure(); ++n) {
    const auto attempt = [&] {
      const auto before = Registrations();
      sim::gAllocations.FailNth(n);
      const Status status = ModuleEntryPoint(image, gST);
      struck = sim::gAllocations.HasStruck();
      sim::gAllocations.StopFailing();
      if (IsError(status)) {
        EXPECT_EQ(Registrations(), before) << "with allocation " << n << " failing";
      } else {
        EXPECT_EQ(LocateProtocol<PostManagerProtocol>(), &gPostManager);
      }
    };
    RunInChildProcess(attempt, [&](sim::Archive& archive) { archive(struck); });
  }
}

using Teardown = MachineTest;

TEST_F(Teardown, OneRunOfSetupAfterAnotherTakesNoMoreAndHandsTheConsoleBack) {
  Must(StartDriver());
  Must(ReleaseSetupResources(LoadSetupBrowserData()));
  const auto afterFirstRun = Registrations();

  Must(LoadSetupBrowserData());
  gST->ConOut->OutputString(gST->ConOut, u"left over");
  gST->ConOut->EnableCursor(gST->ConOut, false);
  EXPECT_EQ(ReleaseSetupResources(Status::Aborted), Status::Aborted);

  EXPECT_EQ(Registrations(), afterFirstRun);
  EXPECT_TRUE(gVariableCache.empty());
  EXPECT_EQ(sim::ConsoleRow(0), u"");
  EXPECT_TRUE(gST->ConOut->Mode->CursorVisible);
}

}  // namespace
}  // namespace tavrel
