// Commands of the report layer for zorel-cli and the window.
#include "session/Commands.h"
#include "session/Session.h"

namespace zorel::session {

void registerReportCommands() {}

} // namespace zorel::session
