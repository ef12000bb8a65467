// appointments/pack_book.h
//
// Packing rewrites PLAN.TER with only the records in use, in their old order,
// numbered anew from 1, and makes the indexes anew. Windows that hold record
// numbers are closed first (listener.closeViews).
//
// Nothing is lost at any point: the new file is written beside the old one
// (WDPACK.TMP in the program directory), closed, and renamed over PLAN.TER in
// one step. Until the rename the old PLAN.TER is untouched; after it the new
// one is complete. It carries the in-use mark until the indexes are made, so a
// stop in between rebuilds them at the next start.

#pragma once
#include "appointments/book_context.h"

namespace appointments {

inline constexpr const char* kPackFileName = "WDPACK.TMP";

enum class PackResult { NotNeeded, Declined, Packed, Failed };

// `confirmed`: the user already said the data are backed up (kdwtool pack), so
// the question is not asked.
PackResult packBook(BookContext& context, bool confirmed = false);

}  // namespace appointments
