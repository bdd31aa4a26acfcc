#pragma once

#include "ui/kit/section_page.h"

namespace carvela {

// The page of a section: 1 summary, 3 agenda, 4 statement, 5 debt, 6 assistant,
// 7 request pane, 8 drafts, 9 confirmed, 12 history. Sections whose page is
// not part of this build show a plain "not available yet" page.
SectionPage* createSectionPage(int section, const PageContext& context, bool wide);

}  // namespace carvela
