// The records in use. Until the forms are parsed they are the section's, and the pages have no controls.
// Parsing moves records in memory: keep page numbers and variable indexes, not addresses, across a driver's callback.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

inline List<PageRecord> gPageList;
inline List<VariableRecord> gVariableList;
inline List<PageIdRecord> gPageIdList;

// Sets the three lists back to the section's. Only the first call allocates, if the lists keep their room.
Status InitSetupDataTables();
// Frees the lists and the section.
void ReleaseSetupData();

// Null when there is no such record.
PageRecord* GetPageByNumber(size_t number);
VariableRecord* GetVariableRecord(VariableIndex index);
const PageIdRecord* GetPageId(const PageHeader& page);

bool IsModalPage(size_t number);

// The first page of a form set.
Result<PageNumber> FindPageByFormset(const Guid& formset);

// The first page of a package list that lies below none of its others, or null.
PageRecord* FindTopPage(HiiHandle hii);

// The first variable with that store id, among those of one form set or, without a handle, among all.
Result<VariableIndex> FindVariableByVarStoreId(uint32_t varStoreId, HiiHandle hii = nullptr);

// The question of that id on the page or, failing that, on the first other page of the same form set.
Result<const ControlRecord*> FindQuestion(PageNumber page, QuestionId id);
// To be called whenever pages or their controls were added, replaced or removed.
void InvalidateQuestionIndex();

// The question's position among the page's records.
Result<size_t> FindPageControlByQuestionId(PageNumber page, QuestionId id);

}  // namespace tavrel
