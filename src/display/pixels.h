/*
 * Geometry in whole pixels, with Y growing downwards, and a bitmap that owns its pixels.
 * Rectangles are plain values whose operations return new ones. A width or height of zero or less
 * means empty, which lets results such as an oversized inset pass through without special cases.
 */
#pragma once

#include "base/list.h"

namespace tavrel {

struct Point {
  int X = 0;
  int Y = 0;

  constexpr Point operator+(Point other) const { return {X + other.X, Y + other.Y}; }
  constexpr Point operator-(Point other) const { return {X - other.X, Y - other.Y}; }
  bool operator==(const Point&) const = default;
};

struct Size {
  int Width = 0;
  int Height = 0;

  bool operator==(const Size&) const = default;
};

// Right and Bottom are the first column and row outside.
struct Rect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  static constexpr Rect At(Point origin, Size size) { return {origin.X, origin.Y, size.Width, size.Height}; }

  constexpr Point Origin() const { return {X, Y}; }
  constexpr Size Extent() const { return {Width, Height}; }
  constexpr int Right() const { return X + Width; }
  constexpr int Bottom() const { return Y + Height; }
  // Sizes can go negative: a width of 10 inset by 6 becomes -2.
  constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  // Half-open: with X 0 and Width 10, column 9 is inside and column 10 is not.
  constexpr bool Contains(Point p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
  constexpr Rect MovedBy(Point offset) const { return At(Origin() + offset, Extent()); }
  constexpr Point Center() const { return {X + Width / 2, Y + Height / 2}; }
  // Smaller by `margin` on every side; a negative one makes it larger.
  constexpr Rect Inset(int margin) const { return {X + margin, Y + margin, Width - 2 * margin, Height - 2 * margin}; }
  // Where something of the given size lies when it is in the middle.
  constexpr Rect Centered(Size size) const {
    // Something larger sticks out on both sides: a width of 14 in one of 10 starts at X - 2.
    return At({X + (Width - size.Width) / 2, Y + (Height - size.Height) / 2}, size);
  }

  constexpr Rect Intersection(const Rect& other) const {
    const int left = std::max(X, other.X);
    const int top = std::max(Y, other.Y);
    const Rect common{left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top};
    // Columns 0 to 9 and 8 to 19 share a width of 2. Rectangles that do not meet give a negative
    // size, which becomes Rect{}, so that all empty results compare equal.
    return common.IsEmpty() ? Rect{} : common;
  }
  constexpr Rect Union(const Rect& other) const {
    // An empty rectangle still has a position, which would stretch the result towards it.
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() ? other : *this;
    const int left = std::min(X, other.X);
    const int top = std::min(Y, other.Y);
    return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
  }

  bool operator==(const Rect&) const = default;
};

// Owned pixels, row after row from the top, with no padding.
struct Bitmap {
  int Width = 0;
  int Height = 0;
  // Holds Width * Height pixels; Row relies on that.
  List<Pixel> Pixels;

  Size Extent() const { return {Width, Height}; }
  Rect Bounds() const { return {0, 0, Width, Height}; }
  // For y from 0 to Height - 1: with a Width of 100, row 3 is pixels 300 to 399. The cast comes
  // before the product so that it is not computed as int.
  std::span<Pixel> Row(int y) { return std::span{Pixels}.subspan(static_cast<size_t>(y) * Width, Width); }
  std::span<const Pixel> Row(int y) const { return std::span{Pixels}.subspan(static_cast<size_t>(y) * Width, Width); }
};

}  // namespace tavrel
