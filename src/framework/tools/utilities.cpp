/*
 * Converts durations, colours and birth dates, and does small jobs with files and paths. The
 * functions do not call each other; out-of-range numbers are clamped, and a folder or file that
 * cannot be used gives an empty or null result.
 */
#include "framework/tools/utilities.h"

#include "base/german.h"
#include "desktop/files.h"

#include <QApplication>
#include <QDir>

namespace fondara::utilities {

int sekToStdString(int seconds, bool withSeconds)
{
    seconds = std::clamp(seconds, 0, 359'999);
    if (seconds < 60)
        return seconds;
    // 3725 seconds give 1 * 100 + 2 = 102 here, and 102 * 100 + 5 = 10205 with the seconds.
    const int clock = seconds / 3600 * 100 + seconds / 60 % 60;
    return withSeconds ? clock * 100 + seconds % 60 : clock;
}

Decimal sekToMinFormat(Decimal seconds)
{
    // Rounded before it is split, so that 59.6 becomes 1.00 and not 0.60.
    const qint64 whole = std::max<qint64>(0, seconds.roundedUnits());
    return Decimal::fromUnits(whole / 60) + 0.01_dec * int(whole % 60);
}

Decimal minFormatToSek(Decimal duration)
{
    if (!duration.isPositive())
        return {};
    // The integer division cuts off the fraction: 2.05 gives 2 minutes and 0.05 * 100 = 5 seconds,
    // together 125. For 1.75 the seconds are capped at 60, which gives 120.
    const Decimal minutes = Decimal::fromUnits(duration.scaled() / Decimal::scale);
    return minutes * 60 + std::min((duration - minutes) * 100, 60_dec);
}

int setSliderTf(int sliderMax)
{
    // A maximum of 20000 gives 1000, 20001 gives 2000, and from 80001 on it stays at 5000.
    return sliderMax < 10'000 ? 500 : std::min(5000, ((sliderMax - 1) / 20'000 + 1) * 1000);
}

QColor makeRgb(int colour)
{
    colour = std::max(0, colour);
    return {colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff};
}

int getAge(const QString& birthDate, QDate today)
{
    const QDate born = german::parseDate(birthDate).value_or(QDate());
    if (!born.isValid())
        return 0;
    // The comparison counts as 1 while this year's birthday is still to come: born on 15 June, one
    // is a year younger on 14 June.
    return today.year() - born.year()
           - (std::pair(born.month(), born.day()) > std::pair(today.month(), today.day()));
}

QString setWorkPath(const QString& folder)
{
    return desktop::folderExists(folder) && QDir::setCurrent(folder) ? '"' + folder + '"'
                                                                     : QString();
}

std::unique_ptr<QFile> openFile(const QString& name)
{
    auto file = std::make_unique<QFile>(name);
    // A missing file has size 0 too, so neither it nor an empty one is opened.
    const bool isOpen = file->size() > 0 && file->open(QFile::ReadWrite | QFile::ExistingOnly);
    return isOpen ? std::move(file) : nullptr;
}

void fpSetMsFilms(int multiStrId, const QString& routeFilm, Cursor& parts,
                  const Column<QString>& film)
{
    if (multiStrId <= 0)
        return;
    const QDir folder = QFileInfo(routeFilm).dir();
    for (int position = 0; position < parts.count(); ++position) {
        // Only the file name of the old path is kept; a part whose film is not in the folder keeps
        // its path.
        const QString moved = folder.filePath(QFileInfo(parts.rowAt(position)[film]).fileName());
        if (desktop::fileExists(moved))
            parts.setAt(position, {{film, QDir::toNativeSeparators(moved)}});
    }
    parts.first();
}

void beep()
{
    QApplication::beep();
}

} // namespace fondara::utilities
