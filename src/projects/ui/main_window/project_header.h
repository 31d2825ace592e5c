#pragma once

class QWidget;

namespace fondara {

class ProjVerw;

/// The header panel of the main project window: the object, and below it the totals of the
/// current project, section and plan, each behind the button that opens its form.
QWidget& projectHeader(ProjVerw& window);

} // namespace fondara
