#include "framework/windows.h"

#include "framework/dialogs/date_form.h"
#include "framework/dialogs/edit_caption.h"
#include "framework/dialogs/file_selection.h"

namespace fondara {

void registerFrameworkWindows(Registry& registry)
{
    registry.add<DateForm>("getdate");
    registry.add<EditCaption>("editcaption");
    registry.add<FileSelection>("fileselection");
}

} // namespace fondara
