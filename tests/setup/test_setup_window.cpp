// The installer window: its contents and what its buttons do. Set
// ZOREL_SCREENSHOT=file.png to save a picture of the window.
#include "app/setup/TFsetup.h"

#include "SetupFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using namespace zorel;
using zorel::app::TFsetup;

namespace {

// Creates the single QApplication on first call and returns it after that; argc and argv are
// static because QApplication needs them to stay valid for its whole life.
QApplication& qapp() {
    static int argc = 1;
    static char name[] = "test_setup_window";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Collects the wording of every descendant widget: label text, button text, or else a non-empty
// accessible name, so widgets that show no label or button text can still be found by name.
QStringList texts(const QWidget& w) {
    QStringList out;
    for (const auto* c : w.findChildren<QWidget*>()) {
        if (const auto* l = qobject_cast<const QLabel*>(c)) {
            out << l->text();
        } else if (const auto* b = qobject_cast<const QPushButton*>(c)) {
            out << b->text();
        } else if (!c->accessibleName().isEmpty()) {
            out << c->accessibleName();
        }
    }
    return out;
}

} // namespace

TEST(SetupWindow, ShowsTheInstallerOnABlueBorderlessWindow) {
    qapp();
    SetupFixture f;
    RecordingUi ui;
    TFsetup w(f.setting, &ui);
    w.show();
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0, 0, 160));
    QStringList t = texts(w);
    for (const char* expected : {"Установка программы:", "Зорель-2", "25.01.2000г. ",
                                 "Начать установку", "Выход", "Установочный путь:"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    }
    // The target field starts with the ZORVEL directory under the fixture's home directory.
    EXPECT_EQ(w.targetField()->text().toStdString(), (f.setting.home / "ZORVEL").string());
    // The picture is saved only when the variable is set, so ordinary runs write no file.
    if (const char* shot = std::getenv("ZOREL_SCREENSHOT")) {
        EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(shot)));
    }
}

TEST(SetupWindow, StartInstallsIntoTheTargetAndCloses) {
    qapp();
    SetupFixture f;
    RecordingUi ui;
    TFsetup w(f.setting, &ui);
    w.show();
    fs::path target = f.setting.home / "Программы" / "ZORVEL";
    // The trailing slash checks that a target ending in a separator still installs into that
    // directory.
    w.targetField()->setText(QString::fromStdString(target.string() + "/"));
    w.startButton()->click();
    EXPECT_EQ(w.lastResult().outcome, setup::InstallOutcome::Installed);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(readFile(target / "start"), "program bytes");
    EXPECT_TRUE(fs::exists(setup::menuFilePaths(f.setting.xdg).program));
    EXPECT_FALSE(w.isVisible());
}

TEST(SetupWindow, FailedCopyIsShownAndTheWindowCloses) {
    qapp();
    SetupFixture f;
    // A regular file named file becomes the target's parent, so creating the folder fails with
    // not_a_directory.
    writeFile(f.setting.home / "file", "x");
    RecordingUi ui;
    TFsetup w(f.setting, &ui);
    w.show();
    fs::path target = f.setting.home / "file" / "ZORVEL";
    w.targetField()->setText(QString::fromStdString(target.string()));
    w.startButton()->click();
    EXPECT_EQ(w.lastResult().outcome, setup::InstallOutcome::Failed);
    // The message joins the folder path and the system error text with a carriage return.
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Не удалось создать папку «" + target.string() + "»:\r" +
                                       std::make_error_code(std::errc::not_a_directory).message()});
    // After the failure no menu file is written, and yet the window still closes.
    EXPECT_FALSE(fs::exists(setup::menuFilePaths(f.setting.xdg).program));
    EXPECT_FALSE(w.isVisible());
}

TEST(SetupWindow, BlankTargetKeepsTheWindowOpen) {
    qapp();
    SetupFixture f;
    RecordingUi ui;
    TFsetup w(f.setting, &ui);
    w.show();
    // Whitespace alone counts as blank: the installer shows its message and leaves the window open
    // for another try.
    w.targetField()->setText(QStringLiteral("  "));
    w.startButton()->click();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Не указан установочный путь"});
    EXPECT_TRUE(w.isVisible());
}

TEST(SetupWindow, ExitClosesWithoutInstalling) {
    qapp();
    SetupFixture f;
    RecordingUi ui;
    TFsetup w(f.setting, &ui);
    w.show();
    w.exitButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(fs::exists(f.setting.home / "ZORVEL"));
    // Checks entries rather than messages, so no entry of any kind may be recorded.
    EXPECT_TRUE(ui.entries.empty());
}
