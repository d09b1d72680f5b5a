#pragma once
// Report state kept between commands: what the variable handlers read that
// the report commands set, and the report module once it exists.
#include <cstdint>
#include <memory>
#include <string>

namespace zorel::reports {

struct TFReport;
class ReportViewer;

struct ReportState {
    // "Составил:" as it was when the last summary table or description ran;
    // empty until one of them has run.
    std::string compiledByText;
    // Number of traverse points of the last summary table or description, in
    // decimal; empty until then.
    std::string pointCountText;
    // "Номер" of the second summary template: set to 1 when that report
    // begins, increased after each request.
    std::int32_t rowNumber = 0;
    // Page orientation the printer was last set to by a report command
    // (the summary table and the description set portrait).
    bool printerPortrait = true;

    // The report module, created by the first report command that runs.
    std::shared_ptr<TFReport> module;
    // Where documents are shown: the preview window in the window program,
    // a PDF writer in zorel-cli. Not owned; nothing is shown while null.
    ReportViewer* viewer = nullptr;
};

} // namespace zorel::reports
