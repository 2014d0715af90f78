/*
 * Joins the board code to the simulated devices and firmware volume. PrepareHost keeps the setup
 * in globals, since the board calls LoadDriver back without arguments.
 */
#include "sim/machine.h"

#include "entry.h"
#include "refboard/board.h"
#include "sim/dispatcher.h"
#include "sim/products.h"
#include "sim/services.h"
#include "sim/tablet.h"
#include "sim/text_console.h"

namespace tavrel::sim {
namespace {

constexpr size_t FullColumns = 128;
constexpr size_t FullRows = 40;

MachineSetup gSetup;
refboard::Host gHost;
std::string gLog;
// Keeps this value until the entry point has run, so a dispatch that succeeds without starting the
// driver does not look like success.
Status gEntryStatus = Status::NotStarted;

Status LoadDriver() {
  AddDriverVolume(gSetup.DriverVolume ? std::move(*gSetup.DriverVolume) : BoardVolume(),
                  [](Handle image) { return gEntryStatus = ModuleEntryPoint(image, gST); });
  // A failed dispatch is returned as it is, ahead of the entry point's status.
  TRY(Dispatch());
  return gEntryStatus;
}

const refboard::Host& PrepareHost(MachineSetup setup) {
  gSetup = std::move(setup);
  AddTextMode(FullColumns, FullRows);
  PlugInTablet();
  gHost = {.Scenario = gSetup.Scenario,
           .LoadDriver = LoadDriver,
           .WriteLog = [](AsciiView text) { gLog += text; },
           .Flash = gFlash};
  return gHost;
}

}  // namespace

Status StartBoard(MachineSetup setup) { return refboard::StartBoard(PrepareHost(std::move(setup))); }
Status RunBoard(MachineSetup setup) { return refboard::RunBoard(PrepareHost(std::move(setup))); }

const std::string& BoardLog() { return gLog; }

}  // namespace tavrel::sim
