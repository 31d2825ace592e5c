#pragma once

#include "shell/tables/texts.h"
#include "store/store.h"

#include <QHash>

namespace fondara {

/// The translation tables `captions` and `messages`, held in memory. The program's own texts are
/// the keys; a text that the tables lack is added to them, for a translator to fill in.
class Texts
{
public:
    /// Reads both tables. Without a store every text stays as the program gives it.
    void attach(Store* store);
    /// Takes up what other workstations have translated since.
    void refresh();
    /// Stores the texts met since the last call. It waits for a moment outside a transaction,
    /// and a failure only puts it off: no command is to fail over a caption.
    void storeNewTexts() noexcept;

    /// A text of up to three characters stays as it is.
    QString caption(const QString& original, Language language);
    /// What the table holds for the caption in that language, whatever its length.
    QString storedCaption(const QString& original, Language language);
    QString message(const QString& original, Language language);

    /// Gives the caption another text, for everybody who uses that language.
    void renameCaption(const QString& original, const QString& text, Language language);

    /// A table of either kind: its key column and its columns in the order of Language.
    struct Columns
    {
        const Table& table;
        const Column<QString>& original;
        std::array<const Column<QString>*, 4> translations;
    };

private:
    struct Entry
    {
        QString original;
        std::array<QString, 4> translations;
    };
    struct Dictionary
    {
        QHash<QString, Entry> entries;
        QStringList unstored;

        const Entry& lookUp(const QString& original);
        void read(Store& store, const Columns& columns, const Predicate& which);
        void write(Store& store, const Columns& columns);
    };

    Store* m_store = nullptr;
    Dictionary m_captions;
    Dictionary m_messages;
};

} // namespace fondara
