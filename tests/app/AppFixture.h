#pragma once
// A main window on a fresh data directory, with every message recorded.
#include "../data/TempDir.h"
#include "app/help/Help.h"
#include "app/mainwindow/CursorModel.h"
#include "app/mainwindow/MainWindow.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "session/Session.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

namespace zorel::app::test {

// One QApplication for the whole test program, with settings kept in a
// directory of its own.
inline QApplication& application() {
    static TempDir config;
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path.string()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("RUD"));
        QApplication::setApplicationName(QStringLiteral("zorel-test"));
        return a;
    }();
    return *app;
}

inline void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        registerHelpFile();
        session = std::make_unique<session::Session>(dir.path, ui);
    }
    void TearDown() override {
        if (window) {
            window->hide();
        }
        window.reset();
        session.reset();
    }
    // Makes the window and its dialogs as the program does at start.
    TGForm& open() {
        window = std::make_unique<TGForm>(*session);
        window->createDialogs();
        window->show();
        pump();
        return *window;
    }
    // Types a text into a cell of a grid as the grid's editor hands it on.
    static void type(CursorModel* m, int row, int col, const QString& text) {
        m->setData(m->index(row, col), text, Qt::EditRole);
        pump();
    }
    static QString cell(CursorModel* m, int row, int col) {
        return m->data(m->index(row, col), Qt::DisplayRole).toString();
    }
    // Adds a reference point straight into the table.
    void addReference(const std::string& name, double x, double y) {
        auto& r = *session->refs;
        r.append();
        r.setField("Name", data::Value(name));
        r.setField("X", data::Value(x));
        r.setField("Y", data::Value(y));
        r.post();
    }

    TempDir dir;
    RecordingUi ui;
    std::unique_ptr<session::Session> session;
    std::unique_ptr<TGForm> window;
};

} // namespace zorel::app::test
