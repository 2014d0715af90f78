// Fills the page, variable and page-id lists for one run of setup, from the setup data section and the live forms.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// What a driver asked SendForm to show.
struct FormSelection {
  std::span<const HiiHandle> Handles;
  const Guid* Formset;  // Null: all the form sets of those handles.
};

// Set only during a SendForm run, which then loads no other forms.
inline std::optional<FormSelection> gSendFormSelection;

// A package that is malformed is passed over. On failure the lists are the section's again.
Status ParseAllFormsets();

// Sets the lists back to the section's, and ends the life of every Opcode that their records held.
Status FreeDynamicPages();

// Whether the package list holds a sound forms package.
bool HasForms(HiiHandle hii);

}  // namespace tavrel
