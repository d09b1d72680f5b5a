// The yardstick of the start-up benchmark: a bare Qt main window with a menu
// bar and a table, shown maximised, painted once; it prints the moment it
// stood painted and ends, as `zorel --quit-after-show` does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>

#include <ctime>
#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("Файл"));
    w.setCentralWidget(new QTableWidget(10, 8, &w));
    w.showMaximized();
    QTimer::singleShot(0, &w, [&w] {
        w.grab();
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::cout << "shown " << ts.tv_sec * 1000000000LL + ts.tv_nsec << std::endl;
        QApplication::quit();
    });
    return app.exec();
}
