// The view globals of the observed stages put back as mirel-explain leaves
// them (no view shown, every line within bounds, no origin noted), so that
// each test of the observed core starts from the same state.
#pragma once

#include <limits>

#include "explain/views.h"

inline void reset_explain_views() {
    note_line_origin = nullptr;
    shown_views = 0;
    first_viewed_line = 0;
    last_viewed_line = std::numeric_limits<long long>::max();
}
