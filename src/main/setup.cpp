// setup: the installer on the desktop. Shows its own main window "Kordavin
// installieren" over the whole screen, without a menu, posts itself the start of
// the installation once, runs the steps (setup/installation.h) and ends.

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>
#include <string_view>

#include "platform/posix_file_system.h"
#include "platform/qt/icon_library.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_translations.h"
#include "resources/desktop_texts.h"
#include "resources/string_table.h"
#include "setup/installation.h"
#include "setup/posix_installer_system.h"
#include "setup/setup_strings.h"

namespace {

// A pause that keeps the window painted while the extractor works.
void pauseWithEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin Setup"));
    QApplication::setWindowIcon(platform::qt::icon("APPICON"));
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator qtTexts;
    platform::qt::installGermanQtTexts(qtTexts);

    const std::string_view titleText = resources::utf8String(setup::strings::kMainTitle);
    const QString title =
        QString::fromUtf8(titleText.data(), static_cast<qsizetype>(titleText.size()));
    // The whole screen, maximised, with no window menu and no minimise or maximise box.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setObjectName(QStringLiteral("SETUPKD"));
    window.setWindowTitle(title);
    window.setStyleSheet(QStringLiteral("QWidget#SETUPKD { background: #1c3f7a; }"));
    auto* layout = new QVBoxLayout(&window);
    auto* heading = new QLabel(title, &window);
    heading->setStyleSheet(QStringLiteral("color: white; font-size: 28pt; font-weight: bold;"));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(heading);
    layout->addStretch();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.setGeometry(screen->geometry());
    }
    window.showMaximized();

    platform::PosixFileSystem files;
    platform::qt::QtServices services(files, std::string(), resources::desktopTexts());
    services.setOwner(&window);
    setup::PosixInstallerSystem system(pauseWithEvents);
    setup::Installation installation(services, files, system);

    int exitCode = 0;
    services.post([&] {
        const setup::InstallationEnd end = installation.run();
        exitCode =
            end == setup::InstallationEnd::Completed || end == setup::InstallationEnd::Cancelled
                ? 0
                : 1;
        QCoreApplication::exit(exitCode);
    });
    QApplication::exec();
    return exitCode;
}
