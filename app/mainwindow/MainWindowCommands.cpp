// The commands of the menus and the button bar. Each handler hands the work
// to the core and then shows the result; none computes anything itself.
#include "app/dialogs/AboutBox.h"
#include "app/dialogs/MoveDialog.h"
#include "app/dialogs/ODataDialog.h"
#include "app/dialogs/ParamDialog.h"
#include "app/help/Help.h"
#include "app/mainwindow/ButtonBar.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/NumberField.h"
#include "app/planpage/PlanView.h"
#include "common/Errors.h"
#include "common/Ui.h"
#include "data/Params.h"
#include "data/Table.h"
#include "drawing/render/DrawingRenderer.h"
#include "plan/Scheme.h"
#include "session/PlanCommands.h"
#include "session/ReportCommands.h"
#include "session/Session.h"
#include "session/SurveyCommands.h"
#include "survey/Editor.h"
#include "survey/PointMove.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTabWidget>

namespace zorel::app {

// --- "Файл"

void TGForm::newCase() {
    // The search starts at case 1 and stops at the first case filter that selects no points. For
    // example, if cases 1 and 2 have points and 3 has none, free ends at 3. The points table is
    // left filtered on that case.
    int free = 1;
    runCore([&] {
        // The first case number with no points (numbers compared unquoted,
        // as the case search always did).
        auto& p = *s_.points;
        p.setFilter("");
        for (;; ++free) {
            p.setFilter("ND=" + std::to_string(free));
            if (p.isEmpty()) {
                break;
            }
        }
    });
    showEditor();
    // With busy_ set, the field changes made by the two setText calls count as this handler's own.
    // chooseTraverse is then called once, explicitly, before the first point is added.
    busy_ = true;
    caseField_->setText(QString::number(free));
    traverseField_->setText(QStringLiteral("1"));
    busy_ = false;
    chooseTraverse();
    addPoint();
}

void TGForm::openCase() {
    showEditor();
    // Only the traverse is preset. The case number is left for the user to type into the focused
    // field.
    traverseField_->setText(QStringLiteral("1"));
    caseField_->edit()->setFocus();
}

namespace {
// This is the file filter given to both the load and the save dialogs.
const char* const kSchemeFiles = "Изображение участка (*.uch)";
} // namespace

void TGForm::loadScheme() {
    const std::string file =
        s_.ui.openFileName("Загрузить схему", s_.dataDir.string(), kSchemeFiles);
    // An empty name means the dialog was cancelled, and nothing is loaded.
    if (!file.empty()) {
        loadSchemeFrom(QString::fromStdString(file));
    }
}

void TGForm::loadSchemeFrom(const QString& file) {
    try {
        // If the load fails, only the message is shown. The plan page is still shown whole, with
        // the magnifier selected.
        s_.drawing.loadFromFile(file.toStdString());
    } catch (const ZorelError& e) {
        s_.ui.message(e.what());
    }
    showPlanPage(true);
    planPage_->selectMagnifier();
}

void TGForm::saveScheme() {
    const std::string file =
        s_.ui.saveFileName("Сохранить схему", s_.dataDir.string(), kSchemeFiles);
    if (!file.empty()) {
        saveSchemeTo(QString::fromStdString(file));
    }
}

void TGForm::saveSchemeTo(const QString& file) {
    try {
        s_.drawing.saveToFile(file.toStdString());
    } catch (const ZorelError& e) {
        s_.ui.message(e.what(), MsgIcon::Error);
    }
}

void TGForm::copyToClipboard() {
    // Only with the select tool: the page as SVG and as an image.
    planPage_->copyPicture();
}

// The printer is created once and shared with M14Click, so settings made in page setup carry over
// to printing.
void TGForm::SpeedButton7Click() {
    // The plan page at true scale through the printer dialog.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>();
    }
    planPage_->print(printer_.get());
}

void TGForm::M14Click() {
    // The printer is made on first use: it loads the print system.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>();
    }
    QPageSetupDialog d(printer_.get(), this);
    d.exec();
}

void TGForm::saveDatabase() {
    if (odata_ != nullptr) {
        odata_->saveHeader();
    }
    try {
        // If reopening the tables fails, the error is reported, and the ini is still written and
        // the window refreshed.
        s_.reopenTables();
    } catch (const ZorelError& e) {
        s_.ui.message(e.what(), MsgIcon::Error);
    }
    data::writeOdIni(s_.dataDir, s_.reportData, s_.ui);
    refreshAll();
}

// --- computations and documents

void TGForm::N37Click() {
    runCore([&] { session::adjust(s_); });
}

void TGForm::N14Click() {
    runCore([&] { session::runAdjustmentDescription(s_); });
}

void TGForm::SpeedButton3Click() {
    // If runCore reports an error before the assignment, out keeps its default values. The page
    // switch then depends only on those defaults.
    survey::ComputeOutcome out;
    runCore([&] { out = session::computeAndBuild(s_); });
    // The plan page is shown only when the computation started, and the magnifier is selected only
    // when it completed.
    if (out.started) {
        showPlanPage(true);
        if (out.result == survey::RunResult::Completed) {
            planPage_->selectMagnifier();
        }
    }
}

void TGForm::M24Click() {
    runCore([&] { session::runSummaryTable(s_); });
}

void TGForm::N31Click() {
    runCore([&] { session::runAct(s_); });
}

void TGForm::N35Click() {
    // When the scheme is not allowed, nothing runs and the tab does not switch.
    if (!plan::schemeAllowed(s_.editor.caseText, s_.editor.traverseText, *s_.points)) {
        return;
    }
    runCore([&] { session::buildScheme(s_); });
    showPlanPage(true);
}

void TGForm::scaleChosen(const QString& scaleText) {
    runCore([&] { session::choosePlanScale(s_, scaleText.toStdString()); });
    showPlanPage(true);
}

void TGForm::showReportData() {
    if (odata_ != nullptr) {
        odata_->showCentred();
    }
}

void TGForm::DrawOdata() {
    runCore([&] { session::applyReportData(s_); });
    // The drawing is redrawn without switching to the plan tab, unlike showPlanPage.
    planPage_->drawingChanged();
}

void TGForm::M25Click() {
    if (!survey::canOpenMoveDialog(ctx_, *editor_)) {
        return;
    }
    // The move dialog is made once and reused, and its onOk is bound only at creation.
    if (fmove_ == nullptr) {
        fmove_ = new TFMove(this);
        fmove_->onOk = [this] { MovePoint(); };
    }
    fmove_->showCentred();
}

void TGForm::MovePoint() {
    // The fields go to the core as raw text, and no parsing happens here.
    survey::MoveFields f;
    f.point = fmove_->E1->text().toStdString();
    f.from = fmove_->E2->text().toStdString();
    f.distance = fmove_->E3->text().toStdString();
    f.newName = fmove_->E4->text().toStdString();
    f.degrees = fmove_->E5->text().toStdString();
    f.minutes = fmove_->E6->text().toStdString();
    f.seconds = fmove_->E7->text().toStdString();
    runCore([&] { session::movePoint(s_, f); });
    // After the move, the parameter dialog reloads from the session's parameters.
    if (fparam_ != nullptr) {
        fparam_->syncFromParams();
    }
    planPage_->drawingChanged();
}

void TGForm::showParams() {
    if (fparam_ != nullptr) {
        fparam_->showCentred();
    }
}

void TGForm::customiseButtons() {
    bar_->customise();
}

void TGForm::showHelp() {
    // The help window is made once, and every call opens it on the first topic.
    if (help_ == nullptr) {
        help_ = new HelpWindow(s_.dataDir / kHelpFileName, this);
    }
    help_->showTopic(QString::fromLatin1(kHelpFirstTopic));
}

void TGForm::showAbout() {
    if (about_ == nullptr) {
        about_ = new TFAbout(this);
    }
    about_->showCentred();
}

void TGForm::showPlanPage(bool wholePage) {
    tabs_->setCurrentWidget(planPage_);
    // The page is redrawn before the optional fit to the whole page.
    planPage_->drawingChanged();
    if (wholePage) {
        planPage_->showWholePage();
    }
}

} // namespace zorel::app
