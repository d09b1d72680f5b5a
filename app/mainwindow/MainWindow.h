#pragma once
// TGForm, the main window: the left button bar, the menus, the tab
// "Разработка" (the editor of points) and the tab "План установленных
// границ" (the plan page). Each command is one short handler that hands the
// work to the core (survey, plan, drawing, reports) and then shows what the
// session holds.
#include "data/Value.h"
#include "survey/Context.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QTabWidget;
class QToolButton;
class QWidget;
class QLineEdit;
class QTableView;

namespace zorel::session {
struct Session;
}
namespace zorel::survey {
class TraverseEditor;
}

namespace zorel::app {

class ButtonBar;
class CursorModel;
class HelpWindow;
class NumberField;
class PlanPage;
class PointGrid;
class TFAbout;
class TFMove;
class TFparam;
class TOData;

class TGForm : public QMainWindow {
public:
    // Opens nothing itself: the session holds the tables. Messages go
    // through the session's UiServices.
    explicit TGForm(zorel::session::Session& s, QWidget* parent = nullptr);
    ~TGForm() override;

    // The dialogs made at start after the window (report data, parameters).
    void createDialogs();

    // --- "Файл"
    void newCase();    // "Новое дело"
    void openCase();   // "Открыть дело"
    void loadScheme(); // "Загрузить схему"
    void saveScheme(); // "Сохранить схему"
    void loadSchemeFrom(const QString& file);
    void saveSchemeTo(const QString& file);
    void copyToClipboard();   // "Копировать в буфер"
    void SpeedButton7Click(); // "Печать": the plan page
    void M14Click();          // "Настройка принтера"
    void saveDatabase();      // "Сохранить базу"
    // --- commands of the other menus
    void N37Click();          // "Уровнять"
    void N14Click();          // "Описание уравненных ходов"
    void SpeedButton3Click(); // "Расчет и построение"
    void M24Click();          // "Сводная таблица"
    void N31Click();          // "Акт установления и согласования"
    void N35Click(); // "Схема привязок углов поворотов границ"
    void showReportData();   // "Ввод отчетных данных"
    void M25Click();         // "Изменение границ"
    void MovePoint();        // TFMove "Ок"
    void showParams();       // "Параметры"
    void customiseButtons(); // "Настройка кнопок"
    void showHelp();         // "Помощь", F1
    void showAbout();        // "О программе"
    void DrawOdata();        // report data onto the plan ("Применить")
    void scaleChosen(const QString& scaleText);

    // --- the editor of points
    void chooseTraverse(); // the case or traverse field changed
    void addPoint();       // "Добавить точку"
    void deletePoint();    // "Удалить точку"
    void enterPoint();     // "Войти в точку", Alt+Right
    void exitPoint();      // "Выйти из точки", Alt+Left
    void copyRecord();     // "Копировать запись"
    void pastePoint();     // "Вставить запись"
    void headerFromClipboard(bool initial);
    void headerFromReference(bool initial);
    void addReference();    // "Добавить"
    void deleteReference(); // "Удалить"
    void findReference(const QString& text);

    // After a command: the grids, the buttons, the header rows and the
    // plan page show what the session now holds.
    void refreshAll();

    // Parts the tests and the screenshot look at.
    zorel::session::Session& session() { return s_; }
    NumberField* caseField() const { return caseField_; }
    NumberField* traverseField() const { return traverseField_; }
    CursorModel* pointModel() const { return pointModel_; }
    CursorModel* refModel() const { return refModel_; }
    PointGrid* pointGrid() const {
        attachGridModels();
        return grid_;
    }
    PointGrid* refGrid() const {
        attachGridModels();
        return refGrid_;
    }
    PlanPage* planPage() const { return planPage_; }
    QTabWidget* tabs() const { return tabs_; }
    ButtonBar* buttonBar() const { return bar_; }
    TFparam* paramDialog() const { return fparam_; }
    TOData* odataDialog() const { return odata_; }
    TFMove* moveDialog() const { return fmove_; }
    TFAbout* aboutBox() const { return about_; }
    HelpWindow* helpWindow() const { return help_; }
    QLabel* parentLabel() const { return parentLabel_; }
    QToolButton* toolButton(const QString& objectName) const;
    QLineEdit* headerName(bool initial) const { return initial ? ish1_ : ish2_; }
    QLabel* headerX(bool initial) const { return initial ? xa_ : xb_; }
    QLabel* headerY(bool initial) const { return initial ? ya_ : yb_; }
    QPrinter* printer() const { return printer_.get(); } // null until the set-up dialog ran

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildMenus();
    void buildButtonBar();
    QWidget* buildEditorTab();
    QWidget* buildToolbar(QWidget* parent);
    QWidget* buildReferencePanel(QWidget* parent);
    void showEditor();
    void refreshButtons();
    void refreshHeaderRows();
    void syncCursorToGrid();
    // Runs a core step as one transaction; errors become messages; the
    // grids are reloaded afterwards.
    void runCore(const std::function<void()>& body);
    bool settlePointRow(int row);
    bool writePointField(int row, const std::string& field, const data::Value& v);
    bool writeReferenceField(int row, const std::string& field, const data::Value& v);
    void showPlanPage(bool wholePage);
    void restorePlacement();
    void savePlacement();

    zorel::session::Session& s_;
    survey::SurveyContext ctx_;
    std::unique_ptr<survey::TraverseEditor> editor_;
    std::unique_ptr<QPrinter> printer_;

    ButtonBar* bar_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QWidget* refPanel_ = nullptr;
    NumberField* caseField_ = nullptr;
    NumberField* traverseField_ = nullptr;
    QLabel* parentCaption_ = nullptr; // "Точка хода -"
    QLabel* parentLabel_ = nullptr;   // the parent's number
    void attachGridModels() const;
    PointGrid* grid_ = nullptr;
    PointGrid* refGrid_ = nullptr;
    CursorModel* pointModel_ = nullptr;
    CursorModel* refModel_ = nullptr;
    QLineEdit* ish1_ = nullptr;
    QLineEdit* ish2_ = nullptr;
    QLabel* xa_ = nullptr;
    QLabel* ya_ = nullptr;
    QLabel* xb_ = nullptr;
    QLabel* yb_ = nullptr;
    PlanPage* planPage_ = nullptr;
    TFparam* fparam_ = nullptr;
    TOData* odata_ = nullptr;
    TFMove* fmove_ = nullptr;
    TFAbout* about_ = nullptr;
    HelpWindow* help_ = nullptr;
    bool busy_ = false; // a handler is running (field changes it makes are its own)
    bool refreshing_ = false;
};

} // namespace zorel::app
