#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/qt/form_dialog.h"
#include "platform/qt/icon_library.h"
#include "platform/qt/modality.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_progress.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

struct ButtonText {
    const std::string* text;  // ANSI
    Answer answer;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonText> buttonsOf(Buttons buttons, const MessageBoxTexts& texts) {
    const ButtonText ok{&texts.ok, Answer::Ok, QMessageBox::AcceptRole};
    const ButtonText cancel{&texts.cancel, Answer::Cancel, QMessageBox::RejectRole};
    const ButtonText yes{&texts.yes, Answer::Yes, QMessageBox::YesRole};
    const ButtonText no{&texts.no, Answer::No, QMessageBox::NoRole};
    switch (buttons) {
        case Buttons::Ok:
            return {ok};
        case Buttons::OkCancel:
            return {ok, cancel};
        case Buttons::YesNo:
            return {yes, no};
        case Buttons::YesNoCancel:
            return {yes, no, cancel};
        case Buttons::RetryCancel:
            return {{&texts.retry, Answer::Retry, QMessageBox::AcceptRole}, cancel};
    }
    return {ok};
}

QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A message box at least as wide as the window manager needs to show the whole
// caption. Qt sizes the box by its text and buttons (and a little for the title)
// whenever it is shown or laid out again; an I/O error's question is then as
// narrow as its file name and the title bar cuts "... - Wiederholen?". The box
// widens itself after each of Qt's sizings, never beyond the screen.
class CaptionedMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        switch (event->type()) {
            case QEvent::Show:
                if (widenForCaption()) {
                    // Qt centred the box on its owner at its narrower width.
                    adjustPosition(parentWidget());
                }
                break;
            case QEvent::LayoutRequest:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                widenForCaption();
                break;
            default:
                break;
        }
        return handled;
    }

private:
    // The title bar's font is the window manager's; Qt's title-bar font, in bold
    // as window managers commonly draw it, stands for it, and ten lines' heights
    // give the room for the icon and the buttons beside the centred title (the
    // measure the form dialogs use).
    [[nodiscard]] int captionWidth() const {
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        return metrics.horizontalAdvance(windowTitle()) + 10 * metrics.height();
    }

    bool widenForCaption() {
        if (!isVisible()) {
            return false;
        }
        int wanted = captionWidth();
        if (const QScreen* shown = screen()) {
            const int border = frameGeometry().width() - geometry().width();
            wanted = std::min(wanted, shown->availableGeometry().width() - border);
        }
        if (wanted <= width()) {
            return false;
        }
        QLayout* grid = layout();
        grid->activate();
        const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(wanted)
                                                     : grid->totalMinimumSize().height();
        setFixedSize(wanted, height);
        // As Qt does after its own sizing: the new fixed size asks for no
        // further layout pass, which would only size the box again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        return true;
    }
};

}  // namespace

QtServices::QtServices(FileSystem& files, std::string helpFilePath, const DesktopTexts& texts)
    : m_texts(texts.boxes),
      m_clipboard(std::make_unique<QtClipboard>(*QGuiApplication::clipboard())),
      m_help(std::make_unique<QtHelpViewer>(files, std::move(helpFilePath), texts.help)) {}

QtServices::~QtServices() {
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}

QWidget* QtServices::owner() const {
    if (QWidget* active = QApplication::activeModalWidget()) {
        return active;
    }
    return m_owner;
}

Answer QtServices::messageBox(const Message& message) {
    CaptionedMessageBox box(owner());
    box.setWindowModality(modalityFor(box.parentWidget()));
    box.setWindowTitle(
        toQString(message.caption.empty() ? m_texts.defaultCaption : message.caption));
    box.setText(toQString(message.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(message.icon));
    // The old boxes showed the arrow whatever the program's cursor was.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const std::vector<ButtonText> buttons = buttonsOf(message.buttons, m_texts);
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    for (const ButtonText& b : buttons) {
        QPushButton* button = box.addButton(toQString(*b.text), b.role);
        made.emplace_back(button, b.answer);
    }
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    // Escape: Cancel where there is one, the only button of an OK box; a Yes/No
    // question has no escape, as before.
    for (const auto& [button, answer] : made) {
        if (answer == Answer::Cancel || made.size() == 1) {
            box.setEscapeButton(button);
        }
    }
    box.exec();
    QGuiApplication::restoreOverrideCursor();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : made) {
        if (button == clicked) {
            return answer;
        }
    }
    // The box was closed some other way (the application is ending): the safe answer.
    for (const auto& [button, answer] : made) {
        if (answer == Answer::Cancel) {
            return answer;
        }
    }
    return made.back().second;
}

void QtServices::fatalExit(std::string_view text) {
    m_fatal = true;
    CaptionedMessageBox box(QMessageBox::Critical, toQString(m_texts.fatalCaption), toQString(text),
                            QMessageBox::NoButton, owner());
    box.addButton(toQString(m_texts.ok), QMessageBox::AcceptRole);
    box.setWindowModality(modalityFor(box.parentWidget()));
    box.exec();
    if (m_exit) {
        m_exit(kFatalExitCode);
    } else {
        QCoreApplication::exit(kFatalExitCode);
    }
}

void QtServices::beep() {
    QApplication::beep();
}

Cursor QtServices::setCursor(Cursor cursor) {
    const Cursor previous = m_cursor;
    m_cursor = cursor;
    QCursor shape;
    switch (cursor) {
        case Cursor::Arrow:
            while (QGuiApplication::overrideCursor() != nullptr) {
                QGuiApplication::restoreOverrideCursor();
            }
            return previous;
        case Cursor::Hourglass:
            shape = QCursor(Qt::WaitCursor);
            break;
        case Cursor::Help:
            shape = helpCursor();
            break;
    }
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
    }
    return previous;
}

std::optional<std::string> QtServices::askSaveFileName(std::string_view caption,
                                                       std::string_view proposedName,
                                                       std::string_view filter) {
    const QString path = QFileDialog::getSaveFileName(
        owner(), toQString(caption), QDir::home().filePath(toQString(proposedName)),
        toQString(filter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return fromQString(path);
}

std::optional<std::string> QtServices::askOpenFileName(std::string_view caption,
                                                       std::string_view filter) {
    const QString path = QFileDialog::getOpenFileName(owner(), toQString(caption), QDir::homePath(),
                                                      toQString(filter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return fromQString(path);
}

std::optional<std::string> QtServices::inputText(std::string_view caption, std::string_view prompt,
                                                 std::string_view text, int maxLength) {
    QDialog dialog(owner());
    dialog.setWindowModality(modalityFor(dialog.parentWidget()));
    dialog.setWindowTitle(toQString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(toQString(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(&dialog);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    edit->setText(toQString(text));
    edit->selectAll();
    // Wide enough that the window manager shows the whole caption beside its
    // buttons ("Abteilung ändern" was cut at 30).
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(toQString(m_texts.ok), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(toQString(m_texts.cancel), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return fromQString(edit->text());
}

std::unique_ptr<Progress> QtServices::beginProgress(std::string_view caption) {
    return std::make_unique<QtProgress>(owner(), caption, m_texts.progressCancel);
}

int QtServices::runDialog(const FormTemplate& form, DialogProcedure& procedure) {
    FormDialog dialog(form, procedure, owner());
    return dialog.run();
}

void QtServices::post(std::function<void()> work) {
    // Queued: runs when the event loop next looks at its queue, after the current
    // message, also when posted before the loop started.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

Clipboard& QtServices::clipboard() {
    return *m_clipboard;
}

HelpViewer& QtServices::help() {
    return *m_help;
}

LocalDateTime QtServices::now() const {
    const QDateTime local = QDateTime::currentDateTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace platform::qt
