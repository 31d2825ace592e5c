#include "shell/logic/texts.h"

#include "base/german.h"

namespace fondara {

namespace {

constexpr int longestUnlistedCaption = 3;
constexpr int messageKeyLength = 50;

Texts::Columns captionColumns()
{
    const auto& t = db::captions;
    return {t, t.caption_o, {&t.caption_d, &t.caption_e, &t.caption_f, &t.caption_i}};
}

Texts::Columns messageColumns()
{
    const auto& t = db::messages;
    return {t, t.msg_k, {&t.msg_d, &t.msg_e, &t.msg_f, &t.msg_i}};
}

QString keyOf(const QString& original)
{
    return german::upper(original.trimmed());
}

bool isKnown(Language language)
{
    return language >= Language::German && language <= Language::Italian;
}

size_t columnOf(Language language)
{
    return isKnown(language) ? static_cast<size_t>(language) - 1 : 0;
}

Predicate isTranslated(const Texts::Columns& columns)
{
    std::vector<Predicate> filled;
    for (const Column<QString>* translation : columns.translations)
        filled.push_back(*translation != "");
    return anyOf(filled);
}

} // namespace

const Texts::Entry& Texts::Dictionary::lookUp(const QString& original)
{
    auto entry = entries.find(keyOf(original));
    if (entry == entries.end()) {
        entry = entries.insert(keyOf(original), {original, {}});
        unstored.append(original);
    }
    return *entry;
}

void Texts::Dictionary::read(Store& store, const Columns& columns, const Predicate& which)
{
    // Two workstations may have added the same text. Backwards, so that the first row holds.
    const std::vector<Row> rows = store.rows(columns.table, which);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Entry& entry = entries[keyOf((*row)[columns.original])];
        entry.original = (*row)[columns.original];
        for (size_t language = 0; language < entry.translations.size(); ++language)
            entry.translations[language] = (*row)[*columns.translations[language]].trimmed();
    }
}

void Texts::Dictionary::write(Store& store, const Columns& columns)
{
    if (unstored.isEmpty())
        return;
    const Store::Unrecorded notTheClerksDoing(store);
    store.transaction([&] {
        QSet<QString> present;
        for (const QString& original : store.values(from(columns.table), columns.original))
            present.insert(keyOf(original));
        std::vector<Row> rows;
        for (const QString& original : unstored) {
            if (!present.contains(keyOf(original)))
                rows.push_back(store.newRow(columns.table, {{columns.original, original}}));
        }
        store.insertAll(columns.table, std::move(rows));
    });
    unstored.clear();
}

void Texts::attach(Store* store)
{
    m_store = store;
    m_captions = m_messages = {};
    if (store) {
        m_captions.read(*store, captionColumns(), {});
        m_messages.read(*store, messageColumns(), {});
    }
}

void Texts::refresh()
{
    if (m_store) {
        m_captions.read(*m_store, captionColumns(), isTranslated(captionColumns()));
        m_messages.read(*m_store, messageColumns(), isTranslated(messageColumns()));
    }
}

void Texts::storeNewTexts() noexcept
{
    if (!m_store || m_store->inTransaction())
        return;
    try {
        m_captions.write(*m_store, captionColumns());
        m_messages.write(*m_store, messageColumns());
    } catch (const StoreError&) {
        // They stay on the list for the next time.
    }
}

QString Texts::caption(const QString& original, Language language)
{
    const QString plain = original.trimmed();
    if (plain.size() <= longestUnlistedCaption)
        return plain;
    return storedCaption(original, language);
}

QString Texts::storedCaption(const QString& original, Language language)
{
    const QString plain = original.trimmed();
    if (!m_store)
        return plain;
    const Entry& entry = m_captions.lookUp(original);
    const QString& translation = entry.translations[columnOf(language)];
    if (!translation.isEmpty())
        return translation;
    return columnOf(language) == 0 ? entry.original.trimmed() : plain;
}

QString Texts::message(const QString& original, Language language)
{
    if (original.trimmed().isEmpty())
        return "Fehler: GetMsg, keine Angabe von MSG_Kurz!!";
    if (!m_store)
        return original;
    const Entry& entry = m_messages.lookUp(original.left(messageKeyLength).trimmed());
    if (isKnown(language) && !entry.translations[columnOf(language)].isEmpty())
        return entry.translations[columnOf(language)];
    return QString(original).replace("##", original.section(u'#', 1, 1));
}

void Texts::renameCaption(const QString& original, const QString& text, Language language)
{
    if (!m_store)
        return;
    const Columns columns = captionColumns();
    const QString plain = original.trimmed();
    m_store->transaction([&] {
        std::vector<int> keys;
        for (const Row& row : m_store->rows(columns.table)) {
            if (keyOf(row[columns.original]) == keyOf(original))
                keys.push_back(row.key());
        }
        if (keys.empty())
            keys.push_back(m_store->insert(columns.table, {{columns.original, plain}}));
        m_store->update(columns.table, in(columns.table.keyColumn(), keys),
                        {{*columns.translations[columnOf(language)], text.trimmed()}});
    });
    m_captions.read(*m_store, columns, isTranslated(columns));
}

} // namespace fondara
