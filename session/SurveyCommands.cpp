// Commands of the survey layer for zorel-cli and the window.
#include "session/Commands.h"
#include "session/Session.h"

namespace zorel::session {

void registerSurveyCommands() {}

} // namespace zorel::session

namespace zorel::session {
void selectTraverse(Session& s, const std::string& caseText, const std::string& traverseText) {
    s.editor.caseText = caseText;
    s.editor.traverseText = traverseText;
}
} // namespace zorel::session
