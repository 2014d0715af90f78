/*
 * Compares a picture with a stored reference and words the outcome as a test result. A match ends
 * there; otherwise the environment decides whether the picture becomes the new reference or is
 * saved elsewhere for a look.
 */
#include "tests/support/screenshot.h"

#include <cstdlib>

namespace tavrel {
namespace {

testing::AssertionResult Compare(const sim::Picture& seen, const std::filesystem::path& referencePath) {
  const auto reference = sim::LoadPng(referencePath);
  if (!reference) return testing::AssertionFailure() << "there is no reference picture " << referencePath;
  // Both pictures are read at the same coordinates below, so their sizes must agree first.
  if (reference->Extent != seen.Extent) return testing::AssertionFailure() << referencePath << " has another size";
  Rect differing;
  for (int y = 0; y < seen.Extent.Height; ++y) {
    for (int x = 0; x < seen.Extent.Width; ++x) {
      // Grows one box around all differences: pixels at 10,5 and 40,8 are reported as 31x4 pixels
      // at 10,5.
      if (seen.At(x, y) != reference->At(x, y)) differing = differing.Union({x, y, 1, 1});
    }
  }
  if (differing.IsEmpty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << referencePath << " differs within " << differing.Width << "x"
                                     << differing.Height << " pixels at " << differing.X << "," << differing.Y;
}

}  // namespace

testing::AssertionResult LooksLike(const std::string& name, const sim::Picture& seen) {
  const std::filesystem::path root = SOURCE_DIR;
  const auto reference = root / "tests/screens" / (name + ".png");
  auto result = Compare(seen, reference);
  if (result) return result;
  // Applies to a missing reference too, which is how a new one is made.
  if (std::getenv("TAVREL_UPDATE_SCREENS") != nullptr) {
    sim::SavePng(seen, reference);
    return testing::AssertionSuccess();
  }
  const auto saved = root / "build/screens" / (name + ".png");
  sim::SavePng(seen, saved);
  return result << "; the screen is saved as " << saved;
}

}  // namespace tavrel
