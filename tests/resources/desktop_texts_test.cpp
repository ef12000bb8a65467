// The desktop layer's own words and the wording of a refused help file, from
// the string table.

#include "resources/desktop_texts.h"

#include <gtest/gtest.h>

#include "platform/charset.h"

namespace {

using platform::ansiToUtf8;
using platform::HelpFileError;
using platform::HelpFileFault;

// The words are held in ANSI and converted to UTF-8 for the comparison. An & marks the letter
// after it as the access key, and the placeholders %s and %d are still unfilled here.
TEST(DesktopTexts, EveryWordOfTheDesktopLayer) {
    const platform::DesktopTexts texts = resources::desktopTexts();
    struct Case {
        // Refers to a member of texts, which therefore has to outlive the table of cases.
        const std::string& text;
        const char* expected;  // UTF-8
    };
    const Case cases[] = {
        {texts.boxes.ok, "O&k"},
        {texts.boxes.cancel, "Abbrechen"},
        {texts.boxes.yes, "&Ja"},
        {texts.boxes.no, "&Nein"},
        {texts.boxes.retry, "&Wiederholen"},
        {texts.boxes.defaultCaption, "Fehler"},
        {texts.boxes.fatalCaption, "Anwendungsfehler"},
        {texts.boxes.progressCancel, "&Abbrechen"},
        {texts.help.caption, "Kordavin - Hilfe"},
        {texts.help.searchLabel, "&Suchbegriff:"},
        {texts.help.contents, "&Inhalt"},
        {texts.help.back, "&Zurück"},
        {texts.help.noMatch, "Kein Thema zum Suchbegriff \"%s\" gefunden."},
        {texts.help.severalMatch, "Mehrere Themen passen; bitte links eines wählen."},
        {texts.help.noTopic, "Zu diesem Thema (Nummer %d) gibt es keine Hilfe."},
        {texts.help.seeAlso, "Siehe auch:"},
        {texts.printer.setupCaption, "Druckerinstallation - "},
        {texts.printer.fontCaption, "Schrift"},
        {texts.printer.previewCaption, "Vorschau - "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiToUtf8(c.text), c.expected);
    }
    // Checked first because the next statement calls it. That one compares both sides in ANSI: the
    // desktop layer must word an error just as helpFileErrorText does, whatever the wording is.
    ASSERT_TRUE(texts.help.describeError);
    EXPECT_EQ(texts.help.describeError({HelpFileFault::NotFound}),
              resources::helpFileErrorText({HelpFileFault::NotFound}));
}

TEST(DesktopTexts, ARefusedHelpFileIsWordedWithItsLineAndNumbers) {
    struct Case {
        // Filled in the order of fault, line, number and second number; what a case leaves out
        // does not appear in its text.
        HelpFileError error;
        const char* expected;  // UTF-8
    };
    const Case cases[] = {
        {{HelpFileFault::NotFound}, "Hilfedatei nicht gefunden"},
        {{HelpFileFault::Unreadable, 0, 100}, "Hilfedatei nicht lesbar (Fehler 100)"},
        {{HelpFileFault::TooLarge}, "Hilfedatei zu groß"},
        {{HelpFileFault::NulCharacter, 2}, "Hilfedatei fehlerhaft (Zeile 2): Nullzeichen im Text"},
        {{HelpFileFault::BadContext, 1},
         "Hilfedatei fehlerhaft (Zeile 1): Kontextnummer fehlt oder ist ungültig"},
        {{HelpFileFault::DuplicateContext, 2, 104},
         "Hilfedatei fehlerhaft (Zeile 2): Kontextnummer 104 doppelt"},
        {{HelpFileFault::NoTitle, 1}, "Hilfedatei fehlerhaft (Zeile 1): Titel fehlt"},
        {{HelpFileFault::TextBeforeFirstTopic, 2},
         "Hilfedatei fehlerhaft (Zeile 2): Text vor dem ersten Thema"},
        {{HelpFileFault::EmptyKeyword, 2}, "Hilfedatei fehlerhaft (Zeile 2): leeres Stichwort"},
        {{HelpFileFault::BadReference, 12},
         "Hilfedatei fehlerhaft (Zeile 12): Verweis ist keine Kontextnummer"},
        {{HelpFileFault::UnknownTag, 2}, "Hilfedatei fehlerhaft (Zeile 2): unbekannte Angabe"},
        {{HelpFileFault::MissingTarget, 0, 104, 105},
         "Hilfedatei fehlerhaft: Thema 104 verweist auf das fehlende Thema 105"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since all of them run through the same check.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ansiToUtf8(resources::helpFileErrorText(c.error)), c.expected);
    }
}

}  // namespace
