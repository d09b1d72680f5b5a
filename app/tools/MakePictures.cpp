// Draws the program's fixed pictures with its own painting code and writes
// them into a folder (in the format of app/ui/BuiltinPictures.h) (app/ui/pictures is where the
// program takes them from when it is built):
//
//   zorel-pictures DIR
#include "app/mainwindow/ButtonBar.h"
#include "app/ui/BuiltinPictures.h"
#include "app/ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: zorel-pictures DIR\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    auto write = [&dir](const QString& name, const QPixmap& pm) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(zorel::app::pictureFile(pm.toImage())) > 0 &&
               f.flush();
    };
    QPixmap splash(320, 200);
    {
        QPainter p(&splash);
        zorel::app::Splash::paintPicture(p, true);
    }
    ok = write("splash.rgba", splash) && ok;
    const auto& specs = zorel::app::barGlyphSpecs();
    QPixmap all(static_cast<int>(specs.size()) * 24, 22);
    all.fill(Qt::transparent);
    {
        QPainter p(&all);
        for (std::size_t i = 0; i < specs.size(); ++i) {
            p.drawPixmap(static_cast<int>(i) * 24, 0,
                         zorel::app::drawBarGlyph(QString::fromUtf8(specs[i].letters),
                                                  QColor::fromRgb(specs[i].colour)));
        }
    }
    ok = write("bar-glyphs.rgba", all) && ok;
    if (!ok) {
        std::cerr << "zorel-pictures: cannot write into " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
