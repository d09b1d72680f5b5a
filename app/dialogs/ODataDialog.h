#pragma once
// TOData, "Отчетные данные": the texts printed on the plan and the reports.
// Four of them are the od.ini texts of the session; the others are fields of
// the traverse header of the current point, edited in place.
#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace zorel::session {
struct Session;
}

namespace zorel::app {

class TOData : public QDialog {
public:
    // Reads od.ini into the four texts (a message when it is missing).
    TOData(zorel::session::Session& s, QWidget* parent);

    void showCentred();
    // Re-reads the header fields from the current header record (after the
    // current point changed).
    void headerChanged();
    // Writes the header fields into the current header record.
    void saveHeader();

    // "Применить": hides the dialog, then runs this (DrawOdata).
    std::function<void()> onApply;

    QLineEdit* zemP = nullptr;      // "Владелец:"           header Zem_p
    QLineEdit* adr = nullptr;       // "Адрес:"              header Adr
    QLineEdit* compiled = nullptr;  // "Составил:"           od.ini line 1
    QLineEdit* prov = nullptr;      // "Проверил:"           header Prov
    QLineEdit* nUch = nullptr;      // "№ Участка:"          header N_uch
    QLineEdit* committee = nullptr; // committee name       od.ini line 2
    QPlainTextEdit* gran = nullptr; // "ОПИСАНИЕ ГРАНИЦ"    header Gran
    QLineEdit* position = nullptr;  // "Должность"           od.ini line 3
    QLineEdit* approver = nullptr;  // "Фамилия и инициалы"  od.ini line 4

protected:
    void hideEvent(QHideEvent*) override;

private:
    void fillOdIniFields();

    zorel::session::Session& s_;
    bool loading_ = false;
};

} // namespace zorel::app
