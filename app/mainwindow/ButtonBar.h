#pragma once
// The vertical button bar on the left of the main window: 32x30 flat buttons
// in captioned sections. Its context menu item "Настройка" opens a window in
// which the user chooses which buttons show; the choice is kept between runs
// (QSettings, key "RUD").
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;
class QVBoxLayout;
class QLabel;

namespace zorel::app {

class ButtonBar : public QWidget {
public:
    explicit ButtonBar(QWidget* parent);

    void addSection(const QString& caption);
    // A button of the current section; action may be empty (a button
    // without an action).
    QToolButton* addButton(const QString& id, const QString& hint, const QIcon& icon,
                           std::function<void()> action);
    // Ends the building: applies the kept choice of visible buttons.
    void finish();

    // Opens the customisation window "Настройка".
    void customise();
    // Shows or hides a button and keeps the choice.
    void setButtonShown(const QString& id, bool shown);
    bool buttonShown(const QString& id) const;
    QToolButton* button(const QString& id) const;
    QStringList buttonIds() const;

    // The settings key under which the hidden buttons are kept.
    static QString settingsKey();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void save() const;

    struct Entry {
        QString id;
        QString hint;
        QToolButton* button;
    };
    QVBoxLayout* lay_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<QLabel*> sections_;
};

// The glyphs of the bar's buttons (24x22): two letters on a rounded plate in
// the colour of the button's section.
struct BarGlyphSpec {
    const char* letters;
    QRgb colour;
};
const std::vector<BarGlyphSpec>& barGlyphSpecs();

// The glyph of a button, taken from the program's built-in picture of all the
// glyphs (drawn when the letters are not among them).
QIcon barGlyph(const QString& letters);

// Draws a glyph.
QPixmap drawBarGlyph(const QString& letters, const QColor& colour);

} // namespace zorel::app
