#pragma once

// The package of Office Open XML that a letter and its template are: a ZIP of parts by name,
// read with every check that a file from the shared folder needs, and written whole or not at all.

#include "base/result.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace fondara {

struct PackagePart
{
    QString name; ///< as the package has it, "word/document.xml"
    QByteArray data;
};

/// Of all parts of a package together, unpacked, of a template and of the letter written from it:
/// a letterhead with its pictures stays far below it, and every part is held in memory, the text
/// parts as a tree several times their size.
constexpr quint64 largestPackage = 32 * 1024 * 1024;

/// Of the elements of an XML part, one inside another: Word's own documents stay far below it,
/// and a document is walked by recursion.
constexpr qsizetype deepestNesting = 200;

/// The notice of every template that cannot be used, with the reason after it.
Failure unreadableTemplate(const QString& reason);

/// Why a part with a DTD is refused.
QString withDtd(const QString& part);

/// The parts of a package, in its order. A package that is no ZIP, or whose directory is damaged
/// or lies about a part's size, that has more parts or unpacks to more than a template may, holds
/// a part twice or a name that is no plain name inside the package, is refused with the reason.
Result<std::vector<PackagePart>> readPackage(const QString& file);

/// The parts of a template, read as readPackage() reads them, with the content types and the
/// document that every template has. A part that Word reads as XML, by its name or as the
/// content types declare it, must be well-formed and have no DTD.
Result<std::vector<PackagePart>> readTemplate(const QString& file);

/// Writes a package of Office Open XML, such as a template, from its parts by name.
Outcome writePackage(const QString& file, const std::vector<std::pair<QString, QByteArray>>& parts);

} // namespace fondara
