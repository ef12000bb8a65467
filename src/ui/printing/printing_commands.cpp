/*
 * Turns a list into printed pages, a PDF file or a preview, and opens the printer setup. A list
 * job first asks for the print settings and stops there when the answer is None. The document
 * title is then built once and used for whichever device follows. Printer and PDF jobs meet in
 * printOn, while the preview starts a document of its own; both ways lay out their pages through
 * printPages with the same settings and sources.
 */
#include "ui/printing/printing_commands.h"

#include "printing/print_list.h"
#include "printing/printer.h"
#include "resources/string_table.h"
#include "ui/printing/print_cancel_dialog.h"
#include "ui/printing/print_dialog.h"
#include "ui/proposed_file_name.h"

namespace ui {
namespace {

constexpr int kNoPrinterQuestion = 2004;
constexpr int kPdfCaption = 2006;
constexpr int kPdfFilter = 2007;
constexpr int kPdfNotCreated = 2008;
constexpr int kNoPrinterCaption = 2009;
constexpr int kNoPrinterMessage = 2010;

// The list's pages, once the printer's document has started.
void printPages(PrintContext& context, printing::Printer& printer,
                const appointments::AppointmentSelection& selection) {
    const printing::ListSource source{selection, context.calendar, context.departments,
                                      context.areas};
    printing::printListPages(printer, context.settings, source);
    // Ends the document that the caller's startDocument opened, so callers must not end it again.
    printer.endDocument();
}

// Takes over the device and passes it on to the printer. When startDocument answers false, nothing
// is laid out and endDocument is not called.
void printOn(PrintContext& context, printing::Printer& printer, const std::string& title,
             const appointments::AppointmentSelection& selection,
             std::unique_ptr<platform::PrintDevice> device) {
    if (printer.startDocument(title, std::move(device))) {
        printPages(context, printer, selection);
    }
}

}  // namespace

// "Mai/Juni" gives "Mai-Juni.pdf": slash and backslash would otherwise be read as directories.
std::string pdfFileNameFor(std::string_view listTitle) {
    return proposedFileName(listTitle, "/\\", ".pdf");
}

void printListCommand(PrintContext& context, std::string_view listTitle,
                      const appointments::AppointmentSelection& selection) {
    // The dialog needs the printer, so it exists before the question; the same object then serves
    // the printer or PDF job.
    printing::Printer printer(context.services, context.printers,
                              printCancelWindowOpener(context.printers));
    PrintSettingsContext dialog{context.services, context.files, context.iniPath, context.settings};
    PrintChoice choice = askPrintSettings(dialog, printer);
    if (choice == PrintChoice::None) {
        return;
    }
    const std::string title = printing::documentTitle(listTitle);
    if (choice == PrintChoice::Preview) {
        // The callback captures by reference, so it may only run while this call is still active.
        context.printers.preview(title, [&](platform::PrintDevice& device) {
            // This printer has not been through the dialog, so the stored font must be applied
            // before its document starts.
            printing::Printer pages(context.services, context.printers, {});
            pages.applyFont(context.settings.font);
            if (pages.startDocument(title, device)) {
                printPages(context, pages, selection);
            }
        });
        return;
    }
    // Must stand before the PDF branch: a Yes changes the choice to PdfFile, which that branch
    // then handles.
    if (choice == PrintChoice::Print && !printer.hasDefaultPrinter()) {
        const platform::Answer answer = context.services.messageBox(
            {resources::loadString(kNoPrinterQuestion), resources::loadString(kNoPrinterCaption),
             platform::Icon::Question, platform::Buttons::YesNo});
        if (answer != platform::Answer::Yes) {
            return;
        }
        choice = PrintChoice::PdfFile;
    }
    if (choice == PrintChoice::PdfFile) {
        const std::optional<std::string> path = context.services.askSaveFileName(
            resources::loadString(kPdfCaption), pdfFileNameFor(listTitle),
            resources::loadString(kPdfFilter));
        if (!path) {
            return;
        }
        auto device = context.printers.openPdfFile(*path);
        // A null device means that the file could not be opened; the message names the path and
        // nothing is printed.
        if (!device) {
            context.services.messageBox({resources::loadString(kPdfNotCreated) + "\n" + *path,
                                         resources::loadString(40), platform::Icon::Warning,
                                         platform::Buttons::Ok});
            return;
        }
        printOn(context, printer, title, selection, std::move(device));
        return;
    }
    printOn(context, printer, title, selection, context.printers.openPrinter());
}

void printerSetupCommand(platform::Services& services, platform::PrinterSystem& printers) {
    if (!printers.setupDialog()) {
        services.messageBox({resources::loadString(kNoPrinterMessage),
                             resources::loadString(kNoPrinterCaption), platform::Icon::Information,
                             platform::Buttons::Ok});
    }
}

}  // namespace ui
