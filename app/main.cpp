// The window program (placeholder until the main window lands).
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel l(QStringLiteral("Зорель-2"));
    l.show();
    return app.exec();
}
