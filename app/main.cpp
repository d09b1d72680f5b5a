// The window program: the installer under the name "setup", otherwise the
// splash picture, the main window and its two dialogs on the data directory.
//
//   zorel [--data DIR]
//
// The data directory is the directory of the program file unless --data
// names another. Hidden options: --screenshot FILE (shows the demo case,
// saves a picture of the main window and ends) and --quit-after-show (prints
// "shown" and the monotonic clock in nanoseconds as soon as the main window
// has been painted, then ends; the start-up benchmark uses it).
#include "app/help/Help.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/NumberField.h"
#include "app/preview/PreviewViewer.h"
#include "app/setup/RunInstaller.h"
#include "app/ui/QtUi.h"
#include "app/ui/Splash.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "session/Session.h"
#include "setup/StartName.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

struct Options {
    std::filesystem::path dataDir;
    QString screenshot;
    bool quitAfterShow = false;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            o.dataDir = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--quit-after-show") {
            o.quitAfterShow = true;
        } else {
            std::cerr << "usage: zorel [--data DIR]\n";
            return false;
        }
    }
    if (o.dataDir.empty()) {
        const char* path = std::getenv("PATH");
        o.dataDir = zorel::setup::programDirectory(argc > 0 ? argv[0] : "zorel",
                                                   path != nullptr ? path : "",
                                                   std::filesystem::current_path());
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Started under the name setup (or SETUP.EXE), the program is its own installer.
    if (argc > 0 && zorel::setup::isInstallerName(argv[0])) {
        return zorel::app::runInstaller(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("RUD"));
    QApplication::setApplicationName(QStringLiteral("zorel"));
    Options opt;
    if (!parseOptions(argc, argv, opt)) {
        return 2;
    }
    zorel::initDecimalSeparatorFromEnvironment();

    auto splash = std::make_unique<zorel::app::Splash>();
    splash->show();
    QApplication::processEvents();

    zorel::app::QtUi ui;
    zorel::app::registerHelpFile();
    std::unique_ptr<zorel::session::Session> session;
    try {
        session = std::make_unique<zorel::session::Session>(opt.dataDir, ui);
    } catch (const zorel::ZorelError& e) {
        splash.reset();
        ui.message(e.what(), zorel::MsgIcon::Error);
        return 2;
    }
    zorel::app::TGForm window(*session);
    // The main window is made: the splash goes (before the report-data
    // dialog, whose od.ini message must not hide behind it).
    splash.reset();
    ui.setWindow(&window);
    // The documents of the report commands show in the preview window.
    zorel::preview::PreviewViewer viewer(ui, &window);
    session->reports.viewer = &viewer;
    window.createDialogs();
    if (!opt.screenshot.isEmpty()) {
        window.openCase();
        window.caseField()->setText(QStringLiteral("1"));
        window.chooseTraverse();
    }
    window.showMaximized();
    if (!opt.screenshot.isEmpty()) {
        // A virtual display has no window manager to maximise the window.
        window.setGeometry(window.screen()->availableGeometry());
    }

    if (!opt.screenshot.isEmpty()) {
        QTimer::singleShot(500, &window, [&window, &opt] {
            window.grab().save(opt.screenshot);
            window.close();
        });
    } else if (opt.quitAfterShow) {
        QTimer::singleShot(0, &window, [&window] {
            window.grab(); // painted once
            // The moment the window stood painted, for the benchmark.
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::cout << "shown " << ts.tv_sec * 1000000000LL + ts.tv_nsec << std::endl;
            QApplication::quit();
        });
    }
    return app.exec();
}
