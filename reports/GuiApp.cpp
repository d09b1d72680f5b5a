#include "reports/GuiApp.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace zorel::reports {

void ensureGuiApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!haveDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "zorel";
    static char* argv[] = {name, nullptr};
    // Held by a static pointer for the rest of the process: destroying it
    // during static destruction would outlive the objects Qt tears down.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace zorel::reports
