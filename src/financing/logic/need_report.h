#pragma once

// The need report ("Bedarfsmeldung") of a plan, and its text blocks.

#include "store/store.h"

namespace fondara {

/// The plan's report; 0 while it has none.
int needReportOf(Store& store, int planId);

/// Creates the plan's report where it has none, and completes its text blocks.
Outcome prepareNeedReport(Store& store, int planId);

/// Attaches every text that the library offers for need reports and the report lacks. Only a
/// standard text is part of the report from the start.
void checkBmTexte(Store& store, int reportId);

/// Gives an attached text the present wording of the library text that it came from.
void bmTextEinlesen(Store& store, int attachedTextId);

} // namespace fondara
