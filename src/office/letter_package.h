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

/// The notice of every template that cannot be used, with the reason after it.
Failure unreadableTemplate(const QString& reason = {});

/// Why a part with a DTD is refused.
QString withDtd(const QString& part);

/// The parts of a package, in its order. A package that is no ZIP, whose parts unpack to more
/// than a template may hold, that holds a part twice or a name that is no plain name inside
/// the package, is refused.
Result<std::vector<PackagePart>> readPackage(const QString& file);

/// Whether Word reads the part as XML, by its name.
bool isXmlPart(const QString& name);

/// Why a part that is passed on unread is no XML document that Word can read, if it is not.
std::optional<QString> xmlDamageOf(const QString& part, const QByteArray& xml);

/// Writes a package of Office Open XML, such as a template, from its parts by name.
Outcome writePackage(const QString& file, const std::vector<std::pair<QString, QByteArray>>& parts);

} // namespace fondara
