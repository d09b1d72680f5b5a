#pragma once
// The four report templates the program carries inside it (from
// reports/templates). They are written into a data directory that lacks
// them; the commands always read the files, so a user may edit them.
#include <string_view>
#include <utility>
#include <vector>

namespace zorel::reports {

// File name and text (UTF-8) of each template.
const std::vector<std::pair<std::string_view, std::string_view>>& builtinTemplates();

} // namespace zorel::reports
