#pragma once

#include <QString>

namespace fondara {

class BaseForm;

/// The file to link, or empty. `extensions` is the kind's list, "PDF;DOC"; one that begins with
/// "BMP" gives a picture dialog of every picture type, with a preview. It opens in the last
/// source folder while that exists, or in `start` when that is given and exists.
QString chooseArchiveFile(BaseForm& form, const QString& extensions, const QString& start = {});

} // namespace fondara
