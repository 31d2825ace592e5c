#pragma once

// The working folder of a workstation. All that its store holds can be built anew.

#include "shell/logic/app.h"

namespace fondara {

/// Creates the folder and its store where they are missing, and replaces a store that is unusable.
void openLocalStore(App& app);
/// A local folder outside the program folder holds the clerk's letters and exports, which are
/// nobody else's business: it and what is made in it become his alone, whatever the umask.
void keepLocalFolderToUser(const App& app);
/// Replaces the store, damaged or not, by an empty one.
void renewLocalStore(App& app);

/// A file in the local folder that the program writes for the moment, such as a preview, and
/// deletes at the next start. A clerk's own files there are never touched.
QString localWorkFile(const App& app, const QString& name);
void removeLocalWorkFiles(const App& app);

/// The local folder of another workstation: they lie side by side, each named "AP" and its number.
/// Empty when the own folder is not named so.
QString localFolderOf(const App& app, int workstation);

/// Removes the evaluation result and the trees from the local folder of `workstation`, 0 being
/// this one, tells the clerk, and sets `lAppStop`.
bool clearLokDir(App& app, int workstation);

/// Moves the image files of the import folder to the export folder, and lists them in `import01`.
/// A file that cannot be taken yet is left for the next call.
void importImages(App& app);

} // namespace fondara
