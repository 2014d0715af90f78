// Graphics output, on the console-out handle. It has 640x480, 800x600, 1024x768, 1280x1024, 1920x1080 and 1920x1200,
// and starts at 1024x768.
#pragma once

#include "sim/picture.h"
#include "uefi/graphics_output.h"

namespace tavrel::sim {

const Picture& Screen();

// What a program with a driver of its own for the display card does: the card shows `mode`, while the graphics output
// still reports its mode and draws in its rows. The screen is then that memory read at the card's width, until the
// graphics output's SetMode programs the card again.
void ChangeModeBehindDisplay(Size mode);

// Offers other modes instead, and starts in the first. None takes graphics output away.
void SetDisplayModes(const std::vector<Size>& modes);

struct BltCall {
  uefi::BltOperation Operation;
  Rect Area;  // on the screen: the one written, or for VideoToBuffer the one read
};

// The calls since the last time that this was asked.
std::vector<BltCall> TakeBltLog();
// Since power-on.
size_t PixelsWritten();
size_t DisplayModeChanges();

// For the text console.
void BlankScreen();

void InstallDisplay(Handle handle);

}  // namespace tavrel::sim
