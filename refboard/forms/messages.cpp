#include "refboard/forms/messages.h"

#include "base/protocol.h"
#include "base/variable.h"
#include "protocols/post_manager.h"
#include "refboard/forms/forms.h"
#include "uefi/hii_string.h"

namespace tavrel::refboard {

Result<String> BoardText(StringId id) {
  auto* strings = TRY(RequireProtocol<uefi::HiiString>());
  const auto language = TRY(AsciiString::From(AsciiFromBytes(TRY(GetVariableAlloc(GlobalVariable(u"PlatformLang"))))));
  return String::Adopt(TRY(FetchSized<char16_t>([&](size_t* size, char16_t* text) {
    return strings->GetString(strings, language.CString(), FormsHandle(), id, text, size, nullptr);
  })));
}

Status ShowMessage(StringId title, StringId message) {
  const auto* post = TRY(RequireProtocol<PostManagerProtocol>());
  const String titleText = TRY(BoardText(title));
  const String messageText = TRY(BoardText(message));
  return post->DisplayPostMsgBox(titleText.CString(), messageText.CString(), MessageBoxType::Ok, nullptr);
}

}  // namespace tavrel::refboard
