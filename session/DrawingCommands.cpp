// Commands of the drawing layer for zorel-cli and the window.
#include "session/Commands.h"
#include "session/Session.h"

namespace zorel::session {

void registerDrawingCommands() {}

} // namespace zorel::session
