#pragma once

#include "core/hii/protocols.h"
#include "core/hii/text_width.h"
#include "display/text_screen/console_mode.h"
#include "tests/support/services_test.h"

namespace tavrel {

// A blank console of 128 x 40 cells, whose font has two wide characters.
class TextScreenTest : public ServicesTest {
 protected:
  TextScreenTest() {
    Must(HiiLocateProtocols());
    sim::AddGlyphs(u"", u"日本");
    sim::AddTextMode(FullTextGrid.Columns, FullTextGrid.Rows);
    InitTextScreenBuffers();
    ResetTextConsole();
    ClearTextScreen(LightGrayOnBlack);
  }
  ~TextScreenTest() override { FreeGlyphWidths(); }
};

}  // namespace tavrel
