#pragma once
// Report state kept between commands (placeholder until the reports land).
#include <string>
namespace zorel::reports {
struct ReportState {
    std::string compiledByText;
    std::string pointCountText;
    int rowNumber = 0;
};
} // namespace zorel::reports
