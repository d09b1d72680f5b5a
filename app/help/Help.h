#pragma once
// The program's own help, in Russian: a page "help.html" kept in the data
// directory beside the tables, opened at its first topic by F1.
#include <QDialog>

#include <filesystem>
#include <string>

class QTextBrowser;

namespace zorel::app {

inline constexpr const char* kHelpFileName = "help.html";
inline constexpr const char* kHelpFirstTopic = "topic1";

// The text of help.html (UTF-8).
std::string helpHtml();

// Adds help.html to the files written into a data directory that lacks them.
// Called before the session is made.
void registerHelpFile();

class HelpWindow : public QDialog {
public:
    HelpWindow(const std::filesystem::path& helpFile, QWidget* parent);
    // Shows the help at the topic (an anchor of the page).
    void showTopic(const QString& anchor);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace zorel::app
