#pragma once

#include "base/result.h"

namespace fondara {

/// The file name of the statement letter's template in the folder "WordVorlagen".
inline constexpr const char* statementTemplateName = "kf.dotx";

/// Writes the template of the statement letter: a plain letter that Word and LibreOffice open,
/// with every placeholder and the five tables that the letter fills.
Outcome writeStatementTemplate(const QString& file);

} // namespace fondara
