// Gives the stores that forms declare their records in gVariableList, and questions their place in them.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// Adds a record named "Setup" with the form set's GUID, unless there is one.
Status EnsureSetupVariable(const Guid& formset);

// A variable that lives only in the caches, for the questions of one package list that name no storage.
// A question keeps its place in it when the forms are parsed again.
class UnstoredValues {
 public:
  Status Bind(ControlRecord& control);

 private:
  struct Slot {
    std::pair<QuestionId, size_t> IdAndWidth;
    uint16_t Offset;
  };

  std::optional<VariableIndex> variable_;
  List<Slot> sortedSlots_;
};

// The stores that one package declares, for the time that it is parsed.
class VarStores {
 public:
  VarStores(HiiHandle hii, UnstoredValues& unstored);

  static bool IsDeclaration(Opcode opcode) {
    return opcode.Is(ifr::Op::VarStore, ifr::Op::VarStoreNameValue, ifr::Op::VarStoreEfi);
  }
  Status AddVarStore(Opcode declaration);

  // Sets the control's variable. `inDriverFormset`: the question is not one of the board's own.
  Status Bind(ControlRecord& control, bool inDriverFormset);

 private:
  struct Store {
    uint32_t Id;
    VariableIndex Variable;
  };

  Result<VariableIndex> BindByName(Opcode question, VariableIndex store);

  HiiHandle hii_;
  UnstoredValues& unstored_;
  size_t earlierVariables_;
  List<Store> stores_;
};

}  // namespace tavrel
