#include "framework/grid/grid.h"
#include "screenshots/scenes.h"

SCENE(bibliothek)
{
    for (const QString library : {"lib_oav", "lib_nuav", "lib_mnav", "lib_kfaktionenv", "sachbearv",
                                  "waehrungv", "eb4", "lib_bgkatv"}) {
        ui.open("bibliothek", {library, "Bibliothek"});
        // The example data has no text blocks; one that is being entered shows the long lines.
        const bool isText = library == "lib_kfaktionenv";
        if (isText) {
            ui.click("Cbbase1");
            ui.fillCell("libgrid", 0, "Langtext",
                        "Die Schlussrechnung wurde geprüft.\nDer Restbetrag verbleibt bei der "
                        "Kirchengemeinde und ist zweckgebunden zu verwenden.");
            ui.fillCell("libgrid", 0, "Pos.", "1");
        }
        camera.shoot(library);
        if (isText)
            ui.expectBox("Neuanlage speichern?", fondara::Answer::No);
        ui.toolbar("cmd_cancel");
    }
}
