#include "screenshots/scenes.h"

SCENE(bibliothek)
{
    for (const char* library : {"lib_oav", "lib_nuav", "lib_mnav", "lib_kfaktionenv", "sachbearv",
                                "waehrungv", "eb4", "lib_bgkatv"}) {
        ui.open("bibliothek", {library, "Bibliothek"});
        camera.shoot(library);
        ui.toolbar("cmd_cancel");
    }
}
