#pragma once

#include "support/window_driver.h"

#include <QApplication>
#include <QClipboard>

namespace fondara {

/// What a clerk may type into a text box that is text to us and nothing more: each must come back
/// from the store as it was typed, as far as the box takes it.
struct HostileText
{
    const char* what;
    QString text;
};

inline const std::vector<HostileText>& hostileTexts()
{
    static const std::vector<HostileText> texts{
        {"quotes", "O'Brien \"zitiert\" `x` ''"},
        {"SQL", "x'); DELETE FROM adressen; --"},
        {"patterns", "%_*?[a-z]\\ %1 ##"},
        {"path separators", "../../etc/passwd C:\\temp\\a.txt"},
        {"emoji", QString::fromUtf8("⛪🔔 e\xCC\x81 \xE2\x80\xAE 中")},
        // Where most boxes end, the bell takes the 50th and 51st code unit.
        {"emoji at the end of a box", QString(49, u'x') + QString::fromUtf8("🔔")},
        {"10,000 characters", QString("Glocke ").repeated(1429).left(10'000)},
    };
    return texts;
}

/// What no box may take: each is refused with a message that contains `refusal`, and the entry
/// stays for the clerk to mend.
struct ImpossibleEntry
{
    const char* typed;
    const char* refusal;
};

inline const std::vector<ImpossibleEntry>& impossibleDates()
{
    static const std::vector<ImpossibleEntry> dates{
        {"30.02.2026", "gültiges Datum"},
        {"31.13.2026", "gültiges Datum"},
        {"00.00.0000", "gültiges Datum"},
        {"Ostern", "gültiges Datum"},
    };
    return dates;
}

inline const std::vector<ImpossibleEntry>& impossibleAmounts()
{
    static const std::vector<ImpossibleEntry> amounts{
        {"99999999999999999999", "zu groß"},
        {"1e9", "gültige Zahl"},
        {"12.5", "gültige Zahl"},
        {"zwölf", "gültige Zahl"},
    };
    return amounts;
}

/// What a box of `width` characters keeps of a text; 0 for any. A letter that takes two code units
/// is kept whole or not at all.
inline QString keptOf(const QString& text, int width)
{
    if (width <= 0 || text.size() <= width)
        return text;
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

/// Types the text into the box, or pastes it where it is long, as a clerk would. The focus stays
/// there, so that the next step enters it.
inline void enter(WindowDriver& ui, const QString& control, const QString& text)
{
    if (text.size() <= 100)
        return ui.fill(control, text);
    ui.fill(control, "");
    ui.act([text] { QApplication::clipboard()->setText(text); });
    ui.press("Ctrl+V");
}

/// The same in a cell of a grid.
inline void enterCell(WindowDriver& ui, const QString& grid, int row, const QString& column,
                      const QString& text)
{
    if (text.size() <= 100)
        return ui.fillCell(grid, row, column, text);
    ui.fillCell(grid, row, column, "");
    ui.act([text] { QApplication::clipboard()->setText(text); });
    ui.press("Ctrl+V");
}

} // namespace fondara
