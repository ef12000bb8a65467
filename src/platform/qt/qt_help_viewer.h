// platform/qt/qt_help_viewer.h
//
// The help viewer: a window of its own beside the planner, which never waits for
// it. It reads the help file (format in platform/help_file.h) when it first opens
// and again after quit(); the index on the left can be narrowed by typing (the
// first match is chosen, Up and Down in the search field choose another, Enter
// shows it; a search without a match says so beneath the field) and marks the
// topic shown, dropping a narrowing that hides it, the topic on the right links to its
// "see also" topics, the back button goes back through the topics shown. Without a
// readable help file the window says why instead. Its words come from the texts given.

#pragma once
#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_texts.h"
#include "platform/file_system.h"
#include "platform/help_file.h"
#include "platform/services.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QWidget;

namespace platform::qt {

class QtHelpViewer final : public HelpViewer {
public:
    QtHelpViewer(FileSystem& files, std::string helpFilePath, HelpViewerTexts texts);
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer&) = delete;
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;

    void showContext(int contextNumber) override;
    void showKeyword(std::string_view keyword) override;
    void showIndex() override;
    void showHelpOnHelp() override;
    void quit() override;

    // The open window, or nullptr (for tests).
    [[nodiscard]] QWidget* window() const { return m_window; }

private:
    bool open();
    void showTopic(const platform::HelpTopic& topic);
    void showMessage(const QString& text);
    [[nodiscard]] QString noMatchText(const QString& term) const;
    void fillIndex(const QString& filter);
    void markInIndex(int contextNumber);
    void back();

    FileSystem& m_files;
    std::string m_path;
    HelpViewerTexts m_texts;
    std::optional<platform::HelpFile> m_file;
    platform::HelpFileError m_error;
    QPointer<QWidget> m_window;
    QLineEdit* m_search = nullptr;
    QLabel* m_notice = nullptr;  // "no match" beneath the search field
    QListWidget* m_index = nullptr;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_back = nullptr;
    std::vector<int> m_history;  // contexts of the topics shown, the current one last
};

}  // namespace platform::qt
