// Commands of the plan layer for zorel-cli and the window.
#include "session/Commands.h"
#include "session/Session.h"

namespace zorel::session {

void registerPlanCommands() {}

} // namespace zorel::session
