// The window program (placeholder until the main window lands).
#include "app/setup/RunInstaller.h"
#include "setup/StartName.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    // Started under the name setup (or SETUP.EXE), the program is its own installer.
    if (argc > 0 && zorel::setup::isInstallerName(argv[0])) {
        return zorel::app::runInstaller(argc, argv);
    }
    QApplication app(argc, argv);
    QLabel l(QStringLiteral("Зорель-2"));
    l.show();
    return app.exec();
}
