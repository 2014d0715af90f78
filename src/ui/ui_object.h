// What everything on a graphical screen has in common. An object belongs to its owner, which draws it, offers it
// actions and reads off what came of them; nothing calls back.
#pragma once

#include "ui/input/action.h"

namespace tavrel {

enum class Response : uint8_t {
  Ignored,   // The action is for somebody else.
  Consumed,  // Nobody else gets it, and the screen is drawn again.
  Finished,  // The same, and the object has a result: a button was pressed, a popup is to close.
};

constexpr bool Taken(Response response) { return response != Response::Ignored; }
constexpr Response ConsumedIf(bool condition) { return condition ? Response::Consumed : Response::Ignored; }

class UiObject : Pinned {
 public:
  virtual ~UiObject() = default;

  // Shows the object's layers, for the next RedrawScreen.
  virtual Status Draw() = 0;
  virtual Response HandleAction(Action&) { return Response::Ignored; }
};

// What a modal object follows, which decides whether the keys typed before it was drawn are meant for it. After the
// user's own key they are: typing ahead works. After a wait that no key of the user's ended (a server's answer, long
// work, another driver's doing) they were typed at something else, and the object takes only those pressed once it
// is on the screen, so that none of them answers it unseen.
enum class Opened : uint8_t { ByKey, AfterWait };

// Draws the object and feeds it input until it has finished. Fails when it cannot be shown in the first place.
Status RunModal(UiObject& object, Opened opened = Opened::ByKey);

}  // namespace tavrel
