/*
 * Turns the kind of a store failure into a German sentence for the clerk and builds the exception
 * that carries it. The constructor joins that sentence with the detail for what(), while summary()
 * looks the sentence up again from the stored kind, so both texts come from one switch.
 */
#include "store/store_error.h"

namespace fondara {

namespace {

QString sentence(StoreError::Kind kind)
{
    using enum StoreError::Kind;
    switch (kind) {
    case Missing:
        return "Die Datenbank ist nicht vorhanden.";
    case Foreign:
        return "Dies ist keine Datenbank von Fondara.";
    case TooNew:
        return "Die Datenbank gehört zu einer neueren Version von Fondara. Bitte aktualisieren "
               "Sie das Programm.";
    case TooOld:
        return "Die Datenbank gehört zu einer älteren Version von Fondara. Bitte aktualisieren "
               "Sie sie mit fondara-setup.";
    case NetworkFolder:
        return "Eine eingebettete Datenbank darf nicht auf einem Netzlaufwerk liegen. Im Netz "
               "braucht Fondara einen PostgreSQL-Server.";
    case Unreachable:
        return "Der Datenbankserver ist nicht erreichbar oder lehnt die Anmeldung ab.";
    case ConnectionLost:
        // This promises that nothing was stored, so it must not be used for a break during the
        // commit, which is CommitUnknown.
        return "Die Verbindung zum Datenbankserver ist unterbrochen. Es wurde nichts gespeichert.";
    case CommitUnknown:
        return "Die Verbindung zum Datenbankserver ist beim Speichern abgerissen. Bitte prüfen "
               "Sie, ob Ihre letzte Eingabe angekommen ist.";
    case LocksLost:
        return "Während der Unterbrechung hat ein anderer Arbeitsplatz eine Sperre übernommen. "
               "Bitte starten Sie Fondara neu.";
    case Busy:
        return "Die Datenbank ist durch einen anderen Arbeitsplatz belegt. Bitte versuchen Sie es "
               "gleich noch einmal.";
    case DiskFull:
        return "Der Datenträger der Datenbank ist voll oder nimmt keine Daten an. Es wurde nichts "
               "gespeichert.";
    case ReadOnly:
        return "Die Datenbank ist schreibgeschützt, oder es fehlt die Berechtigung.";
    case CannotOpen:
        return "Die Datenbank lässt sich nicht öffnen.";
    case Damaged:
        return "Die Datenbank ist beschädigt.";
    case Duplicate:
        return "Einen solchen Datensatz gibt es bereits.";
    case Other:
        // Leaves the switch for the general sentence below.
        break;
    }
    return "Die Datenbank meldet einen Fehler.";
}

} // namespace

// toStdString() encodes as UTF-8, so what() has to be decoded as UTF-8 for the umlauts to survive.
// When the detail is empty, trimmed() removes the line break left at the end. The place in `where`
// does not appear in what().
StoreError::StoreError(Kind kind, const QString& detail, const QString& where)
    : std::runtime_error((sentence(kind) + '\n' + detail).trimmed().toStdString())
    , m_kind(kind)
    , m_detail(detail)
    , m_where(where)
{}

QString StoreError::summary() const
{
    return sentence(m_kind);
}

} // namespace fondara
