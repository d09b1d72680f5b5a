#pragma once
// Errors of the report engine.
#include "common/Errors.h"

namespace zorel::reports {

// A template file that cannot be opened or read. The message is the one the
// user sees: "Не удается открыть файл "<path>". <reason>".
class TemplateFileError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

// The engine could not prepare a document (a malformed template, an unknown
// data source or field). The message is the one the user sees.
class ReportError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

} // namespace zorel::reports
