#pragma once

#include "ui/kit/section_page.h"

namespace carvela {

// The page of a section. A section without a page of its own (Unused, and
// Settings or Help, which the Shell pushes instead) shows a plain page.
SectionPage* createSectionPage(Section section, const PageContext& context, bool wide);

}  // namespace carvela
