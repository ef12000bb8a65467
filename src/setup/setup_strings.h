// setup/setup_strings.h
//
// The numbers of the installer's texts in the string table
// (resources/strings_setup.inc, 5100 up). They are UTF-8 there: the steps fill
// their "%s" and "%d" with UTF-8 paths and numbers and convert the message for
// the desktop afterwards; the menu entry and the MIME package are UTF-8 files.

#pragma once

namespace setup::strings {

enum : int {
    kMainTitle = 5100,
    kDirectoryCaption,
    kDirectoryPrompt,
    kCannotMakeDirectory,

    kInstallationEnds = 5110,
    kNoArchives,
    kExtractorNotStarted,
    kExtractorFailed,
    kExtractorTimedOut,
    kFileMissing,
    kCalendarCopyFailed,

    kErrorCaption = 5120,
    kNoMenu,
    kMenuEntryFailed,
    kAssociationQuestion,
    kAssociationFailed,
    kMimeDatabaseNotUpdated,
    kDocumentationNotOpened,

    // File layer codes in words.
    kFileNotFound = 5130,
    kPathNotFound,
    kAccessDenied,
    kWriteError,
    kReadError,
    kOtherError,

    // The menu entry and the file type.
    kEntryName = 5160,
    kEntryGenericName,
    kEntryComment,
    kEntryKeywords,
    kFileTypeComment,
    kFileTypeCommentGerman,
};

}  // namespace setup::strings
