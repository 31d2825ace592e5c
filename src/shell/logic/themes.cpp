#include "shell/logic/themes.h"

#include "base/german.h"

namespace fondara {

namespace {

using db::appthemen;

constexpr int shortestAlias = 3;
constexpr int comparedLength = 25;

QString keyOf(const QString& alias)
{
    return german::upper(alias.left(comparedLength).trimmed());
}

Row findOrAdd(Store& data, const QString& alias)
{
    for (const Row& row : data.rows(appthemen)) {
        if (keyOf(row[appthemen.thema_o]) == keyOf(alias))
            return row;
    }
    const Store::Unrecorded notTheClerksDoing(data);
    return *data.find(appthemen, data.insert(appthemen, {{appthemen.thema_o, alias}}));
}

QString captionOf(const Row& row, Language language)
{
    if (language == Language::English)
        return row[appthemen.thema_e];
    if (language == Language::French)
        return row[appthemen.thema_f];
    if (language == Language::Italian)
        return row[appthemen.thema_i];
    return row[appthemen.thema_d].isEmpty() ? row[appthemen.thema_o] : row[appthemen.thema_d];
}

} // namespace

AppThema getAPPThema(App& app, ThemaFor purpose, const QString& alias)
{
    AppThema thema{alias.trimmed()};
    if (thema.caption.size() >= shortestAlias) {
        const Row row = findOrAdd(app.data(), alias);
        const QString caption = captionOf(row, app.nSprachCode).trimmed();
        thema = {caption.isEmpty() ? thema.caption : caption, row[appthemen.archiv],
                 row[appthemen.dmcode], row.key()};
    }
    if (purpose == ThemaFor::Archive && !thema.archiv)
        app.msgBox("Keine Archivverwaltung zu diesem Thema vorgesehen!");
    return thema;
}

} // namespace fondara
