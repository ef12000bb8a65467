// kdw: the planner on the desktop. Builds the Qt realisation of the services and
// the main frame, hands them to the application object, and runs the event loop
// while the application's start-up says so.

#include <QApplication>
#include <QTranslator>
#include <string>
#include <vector>

#include "platform/help_file.h"
#include "platform/posix_file_system.h"
#include "platform/qt/dbus_notifier.h"
#include "platform/qt/icon_library.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_timer.h"
#include "platform/qt/qt_translations.h"
#include "platform/single_instance_lock.h"
#include "resources/desktop_texts.h"
#include "shell/application.h"
#include "shell/commands.h"
#include "shell/core_subsystems.h"
#include "shell/working_directory.h"
#include "util/file_utils.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin"));
    QApplication::setDesktopFileName(QStringLiteral("kordavin"));
    QApplication::setWindowIcon(platform::qt::icon("APPICON"));
    // The help viewer may still be open when the frame closes; the frame's close
    // ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    // The desktop's own buttons and menus (a line edit's context menu) in German too.
    QTranslator qtTexts;
    platform::qt::installGermanQtTexts(qtTexts);

    const std::string programDirectory = util::programDirectory();
    platform::PosixFileSystem files;
    std::string helpFile =
        util::findFileInDirectory(files, programDirectory, platform::kHelpFileName);
    if (helpFile.empty()) {
        helpFile = programDirectory + platform::kHelpFileName;  // named in the viewer's message
    }
    const platform::DesktopTexts texts = resources::desktopTexts();
    platform::qt::QtServices services(files, helpFile, texts);

    // Held for the whole run: a second copy in the same program directory is refused.
    platform::SingleInstanceLock lock;
    const platform::LockState lockState = lock.acquire(programDirectory);

    platform::qt::QtMainWindow window;
    services.setOwner(&window);
    shell::CoreSubsystems core(files, services, programDirectory);
    shell::PosixWorkingDirectory directory;
    shell::Application application(services, window, core, directory);
    window.setHandler(&application.frame());
    // The reminders' notifier and wake-up outlive the commands that use them.
    platform::qt::DbusNotifier notifier;
    platform::qt::QtTimer reminderTimer;
    shell::Commands commands(services, files, application.frame(), core);
    platform::qt::QtPrinterSystem printers(texts.printer, [&window] { return &window; });
    commands.setPrinterSystem(printers);
    window.setOnClosed([] { QCoreApplication::exit(0); });

    shell::StartOptions options;
    options.lock = lockState;
    options.programDirectory = programDirectory;
    for (int i = 1; i < argc; ++i) {
        options.arguments.emplace_back(argv[i]);
    }

    int exitCode = 0;
    const shell::StartResult started = application.start(options);
    if (started == shell::StartResult::Refused || services.fatalExitRequested()) {
        exitCode = platform::qt::kFatalExitCode;
    } else {
        if (started == shell::StartResult::Running) {
            commands.startReminders(notifier, reminderTimer);
        }
        // After a failed start-up step the frame's quit request ends the loop at once.
        exitCode = QApplication::exec();
    }
    window.setHandler(nullptr);
    application.shutdown();
    return exitCode;
}
