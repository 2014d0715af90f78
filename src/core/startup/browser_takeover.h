#pragma once

#include "uefi/form_browser2.h"

namespace tavrel {

// Drivers use the first form browser that they find, so ours has to be the only one.
class BrowserTakeover {
 public:
  // Removes a browser that is already there, and installs ours on the handle. If that fails, the other one is put back.
  Status Begin(Handle handle, const uefi::FormBrowser2& ours);
  // Takes back as much as Begin did.
  void Undo();

 private:
  struct Instance {
    Handle Carrier = nullptr;
    const uefi::FormBrowser2* Interface = nullptr;
  };

  Status UninstallFormBrowser2();

  Instance ours_;
  Instance displaced_;
};

}  // namespace tavrel
