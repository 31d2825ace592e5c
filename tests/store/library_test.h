#pragma once

#include "store/library.h"
#include "support/back_door.h"

namespace fondara::library {

using Kind = StoreError::Kind;

/// Shelf 1 holds the books "A", "B" and "C", with the keys 1 to 3.
class LibraryTest : public EngineTest
{
protected:
    LibraryTest()
    {
        store->insert(regal, {{regal.titel, "Oben"}});
        for (const char* titel : {"A", "B", "C"})
            store->insert(buch, {{buch.regal_id, 1}, {buch.titel, titel}, {buch.preis, 10_eur}});
    }

    /// Another workstation's line to the same store.
    std::unique_ptr<Store> connect() const { return Store::open(location, Place::Data); }

    static QString titles(const std::vector<Row>& rows)
    {
        QStringList all;
        for (const Row& row : rows)
            all << row[buch.titel];
        return all.join(' ');
    }
    /// What everybody else sees, by key.
    QString storedTitles() const { return titles(connect()->rows(buch)); }

    void addBook(const QString& titel) { store->insert(buch, {{buch.titel, titel}}); }

    const Location location = newLocation();
    std::unique_ptr<Store> store = Store::create(location, Place::Data);
};

} // namespace fondara::library
