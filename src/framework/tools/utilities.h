#pragma once

// General conversions and file routines. makeDir is in shell/logic/file_operations.h.

#include "store/cursor.h"

#include <QColor>
#include <QFile>

namespace fondara::utilities {

/// As a clock number: 125 seconds are 205, and 2 without the seconds. Less than a minute stays as
/// it is, and 99:59:59 is the most.
int sekToStdString(int seconds, bool withSeconds = true);
/// As minutes.seconds: 125 seconds are 2.05.
Decimal sekToMinFormat(Decimal seconds);
/// The reverse; a fraction from .60 on counts as a whole minute.
Decimal minFormatToSek(Decimal duration);

/// The distance between the tick marks of a slider with that maximum.
int setSliderTf(int sliderMax);
/// Of red + 256 × green + 65536 × blue.
QColor makeRgb(int colour);
/// In whole years; 0 for a text that is no date.
int getAge(const QString& birthDate, QDate today);

/// Makes it the current folder and gives it in double quotes; empty when there is none.
QString setWorkPath(const QString& folder);
/// For reading and writing. Null when the file is missing, is empty or does not open.
std::unique_ptr<QFile> openFile(const QString& name);
/// Points the films of a multi-route's parts to the folder of the route's own film, wherever they
/// are found there.
void fpSetMsFilms(int multiStrId, const QString& routeFilm, Cursor& parts,
                  const Column<QString>& film);

/// The desktop's own signal, whose pitch and length a program cannot choose.
void beep();

} // namespace fondara::utilities
