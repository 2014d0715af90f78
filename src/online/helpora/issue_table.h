// The kinds of problem that a request can name: items, in groups under headings.
#pragma once

#include "resources/string_ids.h"

namespace tavrel {

struct HelporaIssueRow {
  enum Kind : bool { Item, Heading };

  StringId Text;
  Kind What = Item;
};

inline constexpr HelporaIssueRow IssueTable[] = {
    {Str::PostIssues, HelporaIssueRow::Heading},
    {Str::IssueMacAddress},
    {Str::Issue1394Guid},
    {Str::BootIssues, HelporaIssueRow::Heading},
    {Str::IssueKeepsRebooting},
    {Str::IssueNoDrives},
    {Str::IssueBootAfterUpdate},
    {Str::GraphicsIssues, HelporaIssueRow::Heading},
    {Str::IssueGraphicsCard},
    {Str::IssueBootAfterGraphicsDriver},
    {Str::IssueBootWithSeveralCards},
    {Str::LanIssues, HelporaIssueRow::Heading},
    {Str::IssueLanDriver},
    {Str::IssueNoInternet},
    {Str::IssueWakeOnLan},
    {Str::UsbIssues, HelporaIssueRow::Heading},
    {Str::IssueUsb2},
    {Str::IssueUsb3},
    {Str::IssueFrontUsb},
    {Str::AudioIssues, HelporaIssueRow::Heading},
    {Str::IssueNoSound},
    {Str::IssueNoAudioDriver},
    {Str::IssueAudioDriver},
    {Str::IssueBootAfterAudioDriver},
    {Str::DriveIssues, HelporaIssueRow::Heading},
    {Str::IssueNoDrivesInSetup},
    {Str::IssueNoDrivesToInstallOn},
    {Str::IssueDriveCapacity},
    {Str::UefiIssues, HelporaIssueRow::Heading},
    {Str::IssueFlarionFiles},
    {Str::IssueNetrovaNetwork},
    {Str::IssueNetrovaDownload},
    {Str::IssueMemoryFrequency},
    {Str::IssueMemoryVoltage},
    {Str::IssueCpuFrequency},
    {Str::IssueDrivolanNetwork},
    {Str::IssueDrivolanDownload},
    {Str::OtherIssues, HelporaIssueRow::Heading},
    {Str::IssueNoneOfThese},
};
inline constexpr int IssueCount = std::size(IssueTable);

constexpr bool IsIssueItem(int row) { return IssueTable[row].What == HelporaIssueRow::Item; }

}  // namespace tavrel
