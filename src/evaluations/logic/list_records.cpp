/*
 * Reads query rows into records whose columns are found by name, and turns their codes and ids
 * into the words and terms that the lists need. readRecords() gives its records one shared
 * RecordNames. Lookup keeps such records by key, and withShared() pairs a list's records with them
 * through plain pointers, so the records and the lookups must outlive the pairs and stay where
 * they are.
 */
#include "evaluations/logic/list_records.h"

#include "shell/logic/lookups.h"

namespace fondara::list_records {

RecordNames::RecordNames(const std::vector<QString>& names)
{
    for (const QString& name : names)
        m_spelt.push_back(name.toUtf8());
}

// A linear scan by text, run when indexOf() does not find the name at its slot. Another name that
// falls on the same slot replaces the entry, which costs a new scan but gives no wrong column.
size_t RecordNames::search(const char* name, size_t slot) const
{
    for (size_t index = 0; index < m_spelt.size(); ++index) {
        if (std::strcmp(m_spelt[index].constData(), name) == 0) {
            m_seen[slot] = {name, index};
            return index;
        }
    }
    throw std::logic_error(std::string("Keine Spalte ") + name);
}

std::vector<Record> readRecords(Store& store, const Select& query,
                                const std::vector<QString>& names, const std::vector<Term>& outputs)
{
    const auto index = std::make_shared<const RecordNames>(names);
    std::vector<Record> records;
    // Row by row, so that the engine's whole result is not held beside the records made of it.
    store.eachRecord(query, outputs, [&](const std::vector<Value>& values) {
        records.emplace_back(index, values);
    });
    return records;
}

Lookup::Lookup(Store& store, const Select& query, const Term& key, const EvaluationSource& source,
               const std::vector<const char*>& names)
{
    // The key takes place 0, where at(0) finds it below; the named columns follow from 1.
    std::vector<QString> all = {"key"};
    std::vector<Term> outputs = {key};
    for (const char* name : names) {
        all.push_back(name);
        outputs.push_back(source[name]);
    }
    m_records = readRecords(store, query, all, outputs);
    // Pointers are taken once m_records is full, since growing it would move the records. Of two
    // rows with one key, the later replaces the earlier.
    for (const Record& record : m_records)
        m_byKey.insert(record.at(0).as<int>(), &record);
}

QString textOf(const Record* record, const char* name)
{
    return record ? record->text(name) : QString();
}

int numberOf(const Record* record, const char* name)
{
    return record ? record->number(name) : 0;
}

Money amountOf(const Record* record, const char* name)
{
    return record ? record->amount(name) : Money();
}

std::vector<WithShared> withShared(std::vector<Record>& records, const Lookup& sections,
                                   const Lookup& profiles)
{
    std::vector<WithShared> all;
    all.reserve(records.size());
    for (Record& record : records)
        all.push_back({&record, sections.find(record.number("ba_id")),
                       profiles.find(record.number("kp_id"))});
    return all;
}

QString orElse(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

QString areaWord(int bereich)
{
    // 0 and below read as 1 does, 3 and above as "komplett".
    return bereich <= 1 ? "aussen" : bereich == 2 ? "innen" : "komplett";
}

QString statusLetter(int status)
{
    return status <= 1 ? "P" : status == 2 ? "B" : "A";
}

QString buildingText(int building, int category, const QString& type, const QString& name)
{
    // Category 0 leaves its part out: building 12 then begins "12: ".
    QString text = QString::number(building);
    if (category != 0)
        text += " Kat." + getGebKat(category);
    return text + ": " + getKomplString(type, name);
}

QString monumentTitle(const QHash<int, QString>& states, int bulaId)
{
    // Ids up to 1 give no title, even where `states` has an entry.
    return bulaId > 1 ? states.value(bulaId) : QString();
}

Term same(const Term& term)
{
    return apply(Operator::Minimum, term.type(), {term, Predicate()});
}

Term sumOf(const Term& term, const Predicate& only)
{
    return apply(Operator::Sum, term.type(), {term, only});
}

std::vector<int> accountIds(const std::vector<Row>& accounts, size_t most)
{
    std::vector<int> ids;
    for (size_t n = 0; n < accounts.size() && n < most; ++n)
        ids.push_back(accounts[n].key());
    return ids;
}

} // namespace fondara::list_records
