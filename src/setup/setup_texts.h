// setup/setup_texts.h
//
// The installer's own texts (UTF-8 source literals; shown through
// platform::ansi). "%s" and "%d" are filled in by the step that shows them.

#pragma once
#include <string_view>

namespace setup::texts {

inline constexpr std::string_view kMainTitle = "Kordavin installieren";
inline constexpr std::string_view kDirectoryCaption = "Programmverzeichnis";
// The "&" marks the next letter, here P, as the keyboard shortcut; it isn't shown as a character.
inline constexpr std::string_view kDirectoryPrompt = "Bitte das &Programmverzeichnis eingeben:";
inline constexpr std::string_view kCannotMakeDirectory = "Verzeichnis kann nicht erzeugt werden!";

// Starts with two line breaks because it is a closing sentence to put behind another message, set
// off by an empty line.
inline constexpr std::string_view kInstallationEnds = "\n\nDie Installation wird beendet.";
inline constexpr std::string_view kNoArchives = "Im Verzeichnis %s liegen keine Archive (*.LZH)!";
inline constexpr std::string_view kExtractorNotStarted =
    "Das Entpackprogramm %s kann nicht gestartet werden!";
// Takes the archive first and the exit code second. The advice fits the way startProgram gives the
// extractor /dev/null as input: its question about overwriting gets no answer, so it refuses.
inline constexpr std::string_view kExtractorFailed =
    "Das Entpackprogramm meldet beim Archiv %s einen Fehler (Code %d)!\n\n"
    "Dateien, die im Programmverzeichnis schon vorhanden sind, überschreibt es nicht; "
    "installieren Sie Kordavin bitte in ein neues Verzeichnis.";
// The number is in seconds, while the bounds in installation.h are in milliseconds: 120'000 there
// reads as 120 here.
inline constexpr std::string_view kExtractorTimedOut =
    "Das Entpacken war nach %d Sekunden nicht beendet und wurde abgebrochen!";
inline constexpr std::string_view kFileMissing = "Nach dem Entpacken fehlt die Datei %s!";

// The first "%s" is the calendar's file, the second the reason in words, for which the short texts
// at the end of this file are worded.
inline constexpr std::string_view kCalendarCopyFailed =
    "Der Kalender %s kann nicht als D_Kal.DK3 gespeichert werden (%s)!\n\n"
    "Ohne D_Kal.DK3 startet Kordavin nicht.";

inline constexpr std::string_view kErrorCaption = "Fehler";
inline constexpr std::string_view kNoMenu =
    "Kann keine Verbindung zum Anwendungsmenü herstellen!\n(Verzeichnis %s)";
inline constexpr std::string_view kMenuEntryFailed =
    "Der Menüeintrag Kordavin kann nicht angelegt werden.";

inline constexpr std::string_view kAssociationQuestion =
    "Soll die Namenserweiterung der Termindateien (.TER) mit Kordavin verknüpft werden?";
inline constexpr std::string_view kAssociationFailed =
    "Die Termindateien (.TER) können nicht mit Kordavin verknüpft werden!\n(%s)";
// The "%s" stands in brackets behind the database it names; the text says that file types are
// recognised later, not that the association failed.
inline constexpr std::string_view kMimeDatabaseNotUpdated =
    "Die Datenbank der Dateitypen (%s) kann nicht aktualisiert werden.\n\n"
    "Die Arbeitsumgebung erkennt Termindateien erst, wenn sie diese Datenbank neu "
    "einliest.";
inline constexpr std::string_view kDocumentationNotOpened =
    "Die Dokumentation kann nicht angezeigt werden. Sie liegt in %s.";

// File layer codes in words.
inline constexpr std::string_view kFileNotFound = "Datei nicht gefunden";
inline constexpr std::string_view kPathNotFound = "Pfad nicht gefunden";
inline constexpr std::string_view kAccessDenied = "Zugriff verweigert";
inline constexpr std::string_view kWriteError = "Schreibfehler, ist der Datenträger voll?";
inline constexpr std::string_view kReadError = "Lesefehler";
// Unlike the other reasons, this one has a placeholder of its own, so the number must be filled in
// before the text goes into the "%s" of a longer message.
inline constexpr std::string_view kOtherError = "Fehler %d";

}  // namespace setup::texts
