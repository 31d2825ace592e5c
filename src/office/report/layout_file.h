#pragma once

#include "base/result.h"
#include "office/report/layout.h"

namespace fondara::report {

/// Layout files are XML of our own: readable, and written so that a change shows as a few lines.
///
///     <report kind="report" title="Projektliste" alias="abfrage">
///       <page landscape="true" top="12" bottom="12" left="15" right="12"/>
///       <group expression="grp1"/>
///       <band kind="detail" height="5">
///         <field x="0" y="0" width="40" height="5" format="99,999,999.99">betrag1</field>
///       </band>
///     </report>
QByteArray toXml(const Layout& layout);
/// Throws a LayoutError that says what is wrong.
Layout fromXml(const QByteArray& xml);

/// The message says why the file cannot be read.
Result<Layout> readLayout(const QString& path);
/// What the clerk is told of each picture of the layout whose data cannot be decoded, such as a
/// damaged one or one too large to load: which element holds it. The rest of the layout prints.
QStringList unreadablePictures(const Layout& layout);
/// A file of that name is replaced only when the new one is complete.
Outcome writeLayout(const Layout& layout, const QString& path);

/// The extension of a report layout and of a label layout.
inline constexpr const char* reportExtension = ".FRX";
inline constexpr const char* labelExtension = ".LBX";

/// The file of that name in `folder`, whatever the letter case of either; empty when there is
/// none.
QString findLayoutFile(const QString& folder, const QString& name);

/// True for a plain file name, which cannot lead out of the folder it is looked up in.
bool isPlainFileName(const QString& name);

/// Forgets the printer that any layout of `folder` has kept. Gives the number of layouts
/// changed; a file that cannot be read or written is left as it is.
int clearPrinters(const QString& folder);

} // namespace fondara::report
