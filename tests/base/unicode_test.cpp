/*
 * Compares the plain-text writer with Qt's own UTF-8 conversion. isPlainText() and
 * writePlainUtf8() have to agree on each input: where the first refuses a text, the second returns
 * a null pointer instead of an end.
 */
#include "base/unicode.h"

#include <gtest/gtest.h>

#include <vector>

namespace fondara {
namespace {

TEST(Unicode, APlainTextIsWrittenAsQtWritesItsUtf8AndAnyOtherIsRefused)
{
    const QString plain[] = {
        "",
        "Abrechnung 2024",
        "Größe ß € \u00a0\u07ff\u0800\ud7ff\ue000\uffff",
        QString::fromUtf8("Re\xcc\x81sume\xcc\x81"),
        QString(100, u'€'),
    };
    for (const QString& text : plain) {
        // A UTF-16 unit outside a pair takes at most three bytes: 100 euro signs need 300.
        std::vector<char> room(size_t(text.size()) * 3 + 1);
        EXPECT_TRUE(isPlainText(text)) << qPrintable(text);
        const char* end = writePlainUtf8(text, room.data());
        ASSERT_NE(end, nullptr) << qPrintable(text);
        EXPECT_EQ(QByteArray(room.data(), end - room.data()), text.toUtf8());
    }
    // Wherever the null or the half of a pair stands.
    for (const char16_t odd : {u'\0', u'\xd800', u'\xdbff', u'\xdc00', u'\xdfff'}) {
        for (qsizetype at : {0, 3, 6}) {
            QString text = "abcdefg";
            text[at] = QChar(odd);
            std::vector<char> room(size_t(text.size()) * 3 + 1);
            EXPECT_FALSE(isPlainText(text)) << int(odd) << " at " << at;
            EXPECT_EQ(writePlainUtf8(text, room.data()), nullptr) << int(odd) << " at " << at;
        }
    }
    EXPECT_FALSE(isPlainText(QString::fromUcs4(U"\U0001F600", 1))) << "a pair takes the long way";
}

} // namespace
} // namespace fondara
