#include "core/forms/links.h"

#include "base/protocol.h"
#include "core/hii/protocols.h"
#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "uefi/device_path_to_text.h"
#include "uefi/hii_database.h"

namespace tavrel {
namespace {

// The lengths at which a REF has gained a form, a question, a form set and a device path.
constexpr size_t LengthWithForm = offsetof(ifr::Ref, QuestionId);
constexpr size_t LengthWithQuestion = offsetof(ifr::Ref, FormSetId);
constexpr size_t LengthWithFormset = offsetof(ifr::Ref, DevicePath);
constexpr size_t LengthWithDevice = sizeof(ifr::Ref);

// The first page of the driver whose device path is the control's string.
Result<PageNumber> FindPageByDevicePath(const ControlRecord& control, StringId pathId) {
  const String wanted = TRY(HiiGetString(control.Hii, pathId));
  if (wanted.empty()) return Status::NotFound;
  HiiHandle previous = nullptr;
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr || page.Hii == std::exchange(previous, page.Hii)) continue;
    if (const auto path = GetDriverPathText(page.Hii); path && *path == wanted.View()) return page.Number;
  }
  return Status::NotFound;
}

bool IsWithin(PageNumber page, PageNumber ancestor) {
  for (size_t steps = 0; page != MainPage && page < gPageList.size() && steps < gPageList.size(); ++steps) {
    if (page == ancestor) return true;
    page = gPageList[page].Parent;
  }
  return false;
}

// A REF without fields of its own takes its target from its default.
void ResolveByDefault(PageControl& control) {
  if (control.ValueWidth != sizeof(ifr::RefValue)) return;
  const auto target = ReadPadded<ifr::RefValue>(control.StandardDefault);
  const auto page = target.DevicePath != 0 ? FindPageByDevicePath(control, target.DevicePath)
                                           : FindPageByFormsetForm(target.FormSetId, target.FormId);
  const bool found = page && FindPageControlByQuestionId(*page, target.QuestionId);
  control.Destination = found ? *page : control.Page;
  control.TargetQuestion = found ? target.QuestionId : 0;
}

bool LinkToFormset(ControlRecord& control, const ifr::Ref& link) {
  const auto page = FindPageByFormsetForm(link.FormSetId, link.FormId);
  if (!page) return false;
  control.Destination = *page;
  // Leaving the page leads back here, unless that would make the way up a circle.
  if (!IsWithin(control.Page, *page)) gPageList[*page].Parent = control.Page;
  return true;
}

void LinkWithinFormset(ControlRecord& control, FormId form) {
  const PageRecord* current = GetPageByNumber(control.Destination);
  if (current != nullptr && current->Hii == control.Hii && current->Form == form) return;
  const PageIdRecord* own = GetPageId(gPageList[control.Page]);
  if (own != nullptr) control.Destination = FindPageByFormsetForm(own->Formset, form).ValueOr(control.Destination);
}

void ResolveRefTarget(PageControl& control) {
  const size_t length = control.Question.Length();
  if (length < LengthWithForm) return ResolveByDefault(control);
  if (length < LengthWithQuestion) return;

  const auto link = control.Question.As<ifr::Ref>();
  control.TargetQuestion = link.QuestionId;
  const bool linked = length >= LengthWithFormset && LinkToFormset(control, link);
  // A link to a form set that is not here stays on its page, which IsUnresolvedLink tells.
  const bool missing = !linked && length >= LengthWithFormset && link.FormSetId != Guid{};
  if (length < LengthWithDevice) {
    if (missing) {
      control.Destination = control.Page;
    } else if (!linked) {
      LinkWithinFormset(control, link.FormId);
    }
  } else if (link.DevicePath != 0) {
    // The device's driver is sought first; its path is written as text, which two writers may spell apart.
    control.Destination =
        FindPageByDevicePath(control, link.DevicePath).ValueOr(linked ? control.Destination : control.Page);
  } else if (missing) {
    control.Destination = control.Page;
  }
}

}  // namespace

void ResolveRefTargets() {
  for (PageRecord& page : gPageList) {
    for (PageControl& control : page.Controls) {
      if (control.Hii != nullptr && control.Question.Is(ifr::Op::Ref)) ResolveRefTarget(control);
    }
  }
}

bool IsUnresolvedLink(const ControlRecord& control) {
  if (!control.Question.Is(ifr::Op::Ref) || control.Question.Length() < LengthWithFormset) return false;
  const auto link = control.Question.As<ifr::Ref>();
  const bool byDevice = control.Question.Length() >= LengthWithDevice && link.DevicePath != 0;
  if ((link.FormSetId == Guid{} && !byDevice) || control.Destination != control.Page) return false;
  // Such a link stays on its page when nothing answers it, and also when it names the very page that it is on.
  const auto named =
      byDevice ? FindPageByDevicePath(control, link.DevicePath) : FindPageByFormsetForm(link.FormSetId, link.FormId);
  return !named || *named != control.Page;
}

Result<PageNumber> FindPageByFormsetForm(const Guid& formset, FormId form) {
  if (formset == Guid{}) return Status::InvalidParameter;
  // Form 0 is the form set's first form, which comes first among its pages.
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr || (form != 0 && page.Form != form)) continue;
    if (const PageIdRecord* identity = GetPageId(page); identity != nullptr && identity->Formset == formset) {
      return page.Number;
    }
  }
  return Status::InvalidParameter;
}

Result<String> GetDriverPathText(HiiHandle hii) {
  const auto* path = TRY(RequireProtocol<uefi::DevicePathNode>(TRY(GetDriverHandle(hii))));
  return AdoptPoolString(TRY(RequireProtocol<uefi::DevicePathToText>())->ConvertDevicePathToText(path, true, true));
}

}  // namespace tavrel
