/*
 * Builds the help window on demand and fills it from the loaded help file. Requests for a topic or
 * keyword pass through open(), which creates the window if there is none and tells whether the
 * file could be read; the topic is then turned into HTML, marked in the index and added to the
 * history. Typing refills the index, while links, index entries and the buttons lead back into
 * showContext() or back(). The plain widget pointers belong to the window and are assigned anew
 * with each one, so open() has to run before they are used.
 */
#include "platform/qt/qt_help_viewer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/icon_library.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

QString escaped(const std::string& ansi) {
    return toQString(ansi).toHtmlEscaped();
}

// Each index row carries its topic's context number under this role, because the visible text
// alone does not identify the topic.
constexpr int kContextRole = Qt::UserRole + 1;

// The ANSI `text` with its `placeholder` ("%s", "%d") replaced by `value`.
QString withValue(const std::string& text, QLatin1String placeholder, const QString& value) {
    QString result = toQString(text);
    // Only the first occurrence is replaced, and a text without the placeholder comes back
    // unchanged: "No %s here" with "abc" becomes "No abc here".
    const qsizetype at = result.indexOf(placeholder);
    if (at >= 0) {
        result.replace(at, placeholder.size(), value);
    }
    return result;
}

// The search field keeps the focus while the user types, so the keys that move
// through a list are passed on to the index: Up and Down pick another match,
// and Enter then shows it.
class SearchKeys final : public QObject {
public:
    SearchKeys(QListWidget* index, QObject* parent) : QObject(parent), m_index(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                    // The event goes straight to the list without moving the focus. Returning true
                    // then keeps the search field from handling the same key.
                    QCoreApplication::sendEvent(m_index, event);
                    return true;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_index;
};

}  // namespace

QtHelpViewer::QtHelpViewer(FileSystem& files, std::string helpFilePath, HelpViewerTexts texts)
    : m_files(files), m_path(std::move(helpFilePath)), m_texts(std::move(texts)) {}

QtHelpViewer::~QtHelpViewer() {
    // The window has no parent widget that would delete it, so it must go with the viewer; its
    // connections call back into this object.
    quit();
}

bool QtHelpViewer::open() {
    // m_window is a QPointer and WA_DeleteOnClose is set, so closing the window makes it null. The
    // next call then builds a new window, reads the file again and starts with an empty history.
    if (m_window == nullptr) {
        m_error = {};
        m_file = platform::HelpFile::load(m_files, m_path, &m_error);

        auto* window = new QWidget(nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(toQString(m_texts.caption));
        window->setWindowIcon(icon("0UEBERICO"));
        window->resize(760, 520);
        auto* layout = new QVBoxLayout(window);
        auto* splitter = new QSplitter(window);
        auto* left = new QWidget(splitter);
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(toQString(m_texts.searchLabel), left);
        m_search = new QLineEdit(left);
        label->setBuddy(m_search);
        m_index = new QListWidget(left);
        m_notice = new QLabel(left);
        m_notice->setObjectName(QStringLiteral("searchNotice"));
        m_notice->setWordWrap(true);
        m_notice->hide();
        leftLayout->addWidget(label);
        leftLayout->addWidget(m_search);
        leftLayout->addWidget(m_notice);
        leftLayout->addWidget(m_index);
        m_text = new QTextBrowser(splitter);
        // The browser must not try to load "topic:12" as a document itself; the anchorClicked
        // handler below looks the topic up instead.
        m_text->setOpenLinks(false);
        splitter->addWidget(left);
        splitter->addWidget(m_text);
        splitter->setStretchFactor(1, 3);
        auto* buttons = new QHBoxLayout;
        auto* contents = new QPushButton(toQString(m_texts.contents), window);
        m_back = new QPushButton(toQString(m_texts.back), window);
        m_back->setEnabled(false);
        buttons->addWidget(contents);
        buttons->addWidget(m_back);
        buttons->addStretch();
        layout->addLayout(buttons);
        layout->addWidget(splitter);
        m_window = window;
        m_history.clear();
        // The window is the context object of these connections, so they end when it is deleted.
        QObject::connect(contents, &QPushButton::clicked, window,
                         [this] { showContext(platform::kHelpContentsContext); });
        QObject::connect(m_back, &QPushButton::clicked, window, [this] { back(); });

        QObject::connect(m_search, &QLineEdit::textChanged, window,
                         [this](const QString& text) { fillIndex(text); });
        // The filter is a child of the search field and is deleted with it.
        m_search->installEventFilter(new SearchKeys(m_index, m_search));
        QObject::connect(m_search, &QLineEdit::returnPressed, window, [this] {
            if (const QListWidgetItem* item = m_index->currentItem()) {
                showContext(item->data(kContextRole).toInt());
            }
        });
        // Depending on the desktop's settings one click can raise both itemActivated and
        // itemClicked. The second showContext() call then shows the same topic again and adds
        // nothing to the history.
        QObject::connect(
            m_index, &QListWidget::itemActivated, window,
            [this](QListWidgetItem* item) { showContext(item->data(kContextRole).toInt()); });
        QObject::connect(m_index, &QListWidget::itemClicked, window, [this](QListWidgetItem* item) {
            showContext(item->data(kContextRole).toInt());
        });
        QObject::connect(m_text, &QTextBrowser::anchorClicked, window, [this](const QUrl& url) {
            bool ok = false;
            // A link "topic:12" has the scheme "topic" and the path "12". Links with another
            // scheme or a path that is no number are ignored.
            const int context = url.path().toInt(&ok);
            if (url.scheme() == QStringLiteral("topic") && ok) {
                showContext(context);
            }
        });
        fillIndex({});
    }
    m_window->show();
    m_window->raise();
    // The window is shown even when the file could not be read, so that the caller has a place for
    // its message.
    return m_file.has_value();
}

void QtHelpViewer::fillIndex(const QString& filter) {
    if (m_index == nullptr) {
        return;
    }
    m_index->clear();
    if (!m_file) {
        return;
    }
    // Filter and entries are folded by the same function before they are compared. rfind with
    // position 0 accepts a match at the start only: the fold "ab" keeps an entry folded to "abc"
    // and drops "cab".
    const std::string fold = platform::helpFold(fromQString(filter));
    for (const platform::HelpIndexEntry& entry : m_file->index()) {
        if (!fold.empty() && platform::helpFold(entry.text).rfind(fold, 0) != 0) {
            continue;
        }
        // Giving the list as parent appends the item and makes the list its owner, so clear()
        // deletes it.
        auto* item = new QListWidgetItem(toQString(entry.text), m_index);
        item->setData(kContextRole, entry.context);
        item->setToolTip(item->text());  // a long entry is cut by the narrow list
    }
    // What was typed picks its first match, so that Enter shows it at once.
    if (!fold.empty() && m_index->count() > 0) {
        m_index->setCurrentRow(0);
    }
    // An empty list alone would leave the user wondering whether the search ran.
    const bool noMatch = !fold.empty() && m_index->count() == 0;
    if (noMatch) {
        m_notice->setText(noMatchText(filter));
    }
    m_notice->setVisible(noMatch);
}

QString QtHelpViewer::noMatchText(const QString& term) const {
    return withValue(m_texts.noMatch, QLatin1String("%s"), term);
}

void QtHelpViewer::showMessage(const QString& text) {
    m_text->setHtml(QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>"));
}

// Turns paragraphs into HTML, with each unbroken run of paragraphs starting with "- " as one list.
// "A", "- b", "- c", "D" become a paragraph, a list of two items and another paragraph. The help
// file's text is escaped, so a "<" in it shows as a character.
void QtHelpViewer::showTopic(const platform::HelpTopic& topic) {
    QString html = QStringLiteral("<h2>") + escaped(topic.title) + QStringLiteral("</h2>");
    bool inList = false;
    for (const std::string& paragraph : topic.paragraphs) {
        const bool item = paragraph.rfind("- ", 0) == 0;
        if (item && !inList) {
            html += QStringLiteral("<ul>");
        } else if (!item && inList) {
            html += QStringLiteral("</ul>");
        }
        inList = item;
        html +=
            item ? QStringLiteral("<li>") + escaped(paragraph.substr(2)) + QStringLiteral("</li>")
                 : QStringLiteral("<p>") + escaped(paragraph) + QStringLiteral("</p>");
    }
    // A topic that ends with a list item has no later paragraph to close the list.
    if (inList) {
        html += QStringLiteral("</ul>");
    }
    QString links;
    for (const int see : topic.seeAlso) {
        // Numbers without a topic in the file are left out, and if no link remains the heading is
        // left out too.
        if (const platform::HelpTopic* other = m_file->topic(see)) {
            links += QStringLiteral("<li><a href=\"topic:%1\">").arg(see) + escaped(other->title) +
                     QStringLiteral("</a></li>");
        }
    }
    if (!links.isEmpty()) {
        html += QStringLiteral("<p><b>") + escaped(m_texts.seeAlso) +
                QStringLiteral("</b></p><ul>") + links + QStringLiteral("</ul>");
    }
    m_text->setHtml(html);
}

void QtHelpViewer::showContext(int contextNumber) {
    // While a window without a readable file stays open, open() does not try again, so m_error
    // still holds the reason from the load that failed.
    if (!open()) {
        const std::string why = m_texts.describeError ? m_texts.describeError(m_error) : "";
        showMessage(toQString(why) + QStringLiteral(": ") + toQString(m_path));
        return;
    }
    if (const platform::HelpTopic* topic = m_file->topic(contextNumber)) {
        showTopic(*topic);
        markInIndex(contextNumber);
        // The same topic twice in a row is kept once, or the back button would seem to do nothing:
        // showing 5, 5, 7 leaves 5, 7. The last entry is the topic on display, so there is a way
        // back only from two entries on.
        if (m_history.empty() || m_history.back() != contextNumber) {
            m_history.push_back(contextNumber);
        }
        m_back->setEnabled(m_history.size() > 1);
    } else {
        // An unknown number leaves the history and the index mark as they were.
        showMessage(
            withValue(m_texts.noTopic, QLatin1String("%d"), QString::number(contextNumber)));
    }
}

void QtHelpViewer::markInIndex(int contextNumber) {
    // The index marks the topic shown, or nothing; a mark left on an earlier
    // match would claim that another topic is the one on the right.
    const QListWidgetItem* current = m_index->currentItem();
    if (current != nullptr && current->data(kContextRole).toInt() == contextNumber) {
        m_index->scrollToItem(current);
        return;  // the entry chosen, perhaps one of several keywords of the topic
    }
    auto mark = [&] {
        for (int row = 0; row < m_index->count(); ++row) {
            if (m_index->item(row)->data(kContextRole).toInt() == contextNumber) {
                m_index->setCurrentRow(row);
                m_index->scrollToItem(m_index->item(row), QAbstractItemView::PositionAtCenter);
                return true;
            }
        }
        return false;
    };
    if (mark()) {
        return;
    }
    // A narrowing typed earlier hides the topic (context help from the planner,
    // a "see also" link): the whole index comes back so that its entry shows.
    if (!m_search->text().isEmpty()) {
        // clear() emits textChanged, which runs fillIndex() before the call returns, so the second
        // search sees the whole index. The refill deletes the old items; current must not be used
        // after this.
        m_search->clear();  // refills the index
        if (mark()) {
            return;
        }
    }
    // The topic has no entry in the index, so no row stays chosen.
    m_index->setCurrentRow(-1);
}

void QtHelpViewer::back() {
    if (m_history.size() < 2 || !m_file) {
        return;
    }
    // The last entry is the topic being left. From 1, 2, 3 the first step back shows 2 and leaves
    // the button enabled; the next shows 1 and disables it.
    m_history.pop_back();
    if (const platform::HelpTopic* topic = m_file->topic(m_history.back())) {
        showTopic(*topic);
        markInIndex(m_history.back());
    }
    m_back->setEnabled(m_history.size() > 1);
}

void QtHelpViewer::showKeyword(std::string_view keyword) {
    if (!open()) {
        // The number does not matter here: open() fails again inside showContext(), which shows
        // the reason before it looks for a topic.
        showContext(0);
        return;
    }
    const auto found = m_file->findKeyword(keyword);
    // This comes before the topic is shown, because the refill chooses the first match and
    // markInIndex() then has to move the mark to the topic's own entry.
    m_search->setText(toQString(keyword));  // narrows the index to the matches
    if (found.size() == 1) {
        showContext(found.front()->context);
    } else if (found.empty()) {
        showMessage(noMatchText(toQString(keyword)));
    } else {
        showMessage(toQString(m_texts.severalMatch));
    }
}

void QtHelpViewer::showIndex() {
    if (open()) {
        m_search->clear();
    }
    showContext(platform::kHelpContentsContext);
    if (m_search != nullptr) {
        m_search->setFocus();
    }
}

void QtHelpViewer::showHelpOnHelp() {
    showContext(platform::kHelpOnHelpContext);
}

void QtHelpViewer::quit() {
    if (m_window != nullptr) {
        // Deleting the window deletes its child widgets as well, which is why the plain pointers
        // are reset below. Dropping the file makes the next open() read it again.
        delete m_window.data();
    }
    m_search = nullptr;
    m_notice = nullptr;
    m_index = nullptr;
    m_text = nullptr;
    m_back = nullptr;
    m_history.clear();
    m_file.reset();
}

}  // namespace platform::qt
