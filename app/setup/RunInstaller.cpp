/*
 * Builds the install setting from the program path, then runs a Qt event loop around the installer
 * window and returns its exit code.
 */
#include "app/setup/RunInstaller.h"

#include "app/setup/TFsetup.h"

#include <QApplication>

#include <string>

namespace zorel::app {

int runInstaller(int argc, char** argv) {
    // Taken before QApplication sees the arguments.
    auto setting = setup::InstallSetting::fromStart(argc > 0 && argv[0] ? argv[0] : "");
    QApplication app(argc, argv);
    TFsetup window(std::move(setting));
    window.show();
    return app.exec();
}

} // namespace zorel::app
