/*
 * Ties each small framework dialog class to the name under which the registry knows it.
 */
#include "framework/windows.h"

#include "framework/dialogs/date_form.h"
#include "framework/dialogs/edit_caption.h"
#include "framework/dialogs/edit_memo.h"
#include "framework/dialogs/file_selection.h"
#include "framework/dialogs/frm_filtr.h"
#include "framework/dialogs/intro_form.h"
#include "framework/dialogs/toolbar_help.h"

namespace fondara {

void registerFrameworkWindows(Registry& registry)
{
    // The names are plain strings that the compiler cannot check against their users, so a changed
    // name must be changed wherever the dialog is opened by it.
    registry.add<DateForm>("getdate");
    registry.add<EditCaption>("editcaption");
    registry.add<FileSelection>("fileselection");
    registry.add<FrmFiltr>("frmfiltr");
    registry.add<EditMemo>("editmemo");
    registry.add<IntroForm>("introform");
    registry.add<ToolbarHelp>("hilfetb");
}

} // namespace fondara
