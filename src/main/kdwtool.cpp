// kdwtool: the planner's command-line companion.
#include <QApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "platform/qt/qt_printer.h"
#include "resources/desktop_texts.h"
#include "tool/kdwtool_main.h"
#include "util/file_utils.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::PosixFileSystem files;
    std::string directory = util::programDirectory();
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    // Only kdwtool print needs the desktop's printing, and no screen for it:
    // the application starts offscreen when the command asks for a printer.
    std::unique_ptr<QApplication> app;
    int qtArgc = 1;
    const tool::PrinterFactory printers = [&]() -> std::unique_ptr<platform::PrinterSystem> {
        if (!app) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QApplication>(qtArgc, argv);
        }
        return std::make_unique<platform::qt::QtPrinterSystem>(resources::desktopTexts().printer);
    };
    return tool::runKdwtool(args, directory, files, std::cout, std::cerr, printers);
}
