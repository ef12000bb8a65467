// The desktop clipboard with the program's three formats.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_test.h"

namespace {

using platform::ClipboardBlock;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

class ClipboardTest : public fixture::QtTest {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    platform::qt::QtClipboard clipboard{*QGuiApplication::clipboard()};
};

TEST_F(ClipboardTest, TheThreeFormatsRoundTripTogether) {
    const Bytes kordavin = {0, 0, 0, 0, 0x12, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes rareri = {0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 0x23, 0x1B, 0x4A, 0x00};
    // "Grüß Gott" and a line end in ANSI, ended by the zero byte and padding.
    const Bytes text = bytesOf(std::string_view("Gr\xFC\xDF Gott\r\n\0\0\0", 15));
    ASSERT_TRUE(clipboard.setData({{"TEXT", text}, {"KORDAVIN", kordavin}, {"RARERI2", rareri}}));

    EXPECT_TRUE(clipboard.hasFormat("KORDAVIN"));
    EXPECT_TRUE(clipboard.hasFormat("RARERI2"));
    EXPECT_TRUE(clipboard.hasFormat("TEXT"));
    EXPECT_EQ(clipboard.data("KORDAVIN"), kordavin);
    EXPECT_EQ(clipboard.data("RARERI2"), rareri);
    // Text comes back as ANSI with one zero byte at its end; the padding is gone.
    // Other programs see Unicode with the desktop's line end.
    EXPECT_EQ(clipboard.data("TEXT"), bytesOf(std::string_view("Gr\xFC\xDF Gott\n\0", 11)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Gr\u00FC\u00DF Gott\n"));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(
        QStringLiteral("application/x-kordavin")));
}

TEST_F(ClipboardTest, TextFromAnotherProgramBecomesAnsi) {
    // The euro sign is 0x80 in Windows-1252; an arrow has no ANSI form.
    QGuiApplication::clipboard()->setText(QStringLiteral("5 \u20AC \u00C4pfel \u2192 ok"));
    EXPECT_TRUE(clipboard.hasFormat("TEXT"));
    EXPECT_FALSE(clipboard.hasFormat("KORDAVIN"));
    EXPECT_EQ(clipboard.data("KORDAVIN"), std::nullopt);
    EXPECT_EQ(clipboard.data("TEXT"), bytesOf(std::string_view("5 \x80 \xC4pfel ? ok\0", 15)));
}

TEST_F(ClipboardTest, SettingReplacesEverythingThatWasThere) {
    ASSERT_TRUE(clipboard.setData({{"KORDAVIN", {1, 2, 3}}, {"TEXT", bytesOf("alt")}}));
    ASSERT_TRUE(clipboard.setData({{"RARERI2", {4}}}));
    EXPECT_FALSE(clipboard.hasFormat("KORDAVIN"));
    EXPECT_FALSE(clipboard.hasFormat("TEXT"));
    EXPECT_EQ(clipboard.data("RARERI2"), Bytes{4});
}

TEST_F(ClipboardTest, ANameThatCannotBeAMimeTypeIsRefused) {
    ASSERT_TRUE(clipboard.setData({{"KORDAVIN", {9}}}));
    EXPECT_FALSE(clipboard.setData({{"KORDAVIN", {1}}, {"text/html; x", {2}}}));
    EXPECT_EQ(clipboard.data("KORDAVIN"), Bytes{9}) << "a refused set leaves the clipboard";
    EXPECT_FALSE(clipboard.hasFormat(""));
    EXPECT_TRUE(platform::qt::mimeTypeOf("a/b").isEmpty());
    EXPECT_EQ(platform::qt::mimeTypeOf("RARERI2"), QStringLiteral("application/x-rareri2"));
}

}  // namespace
