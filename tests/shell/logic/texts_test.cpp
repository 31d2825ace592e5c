/*
 * Tests how Texts translates captions and messages, and how it collects unknown ones for the
 * tables. Each test fills the tables, attaches texts to the store, asks for translations and
 * finally calls storeNewTexts to see what was added. Lookups are answered from what attach or
 * refresh has read, so rows have to be in place before attach, or be fetched with refresh.
 */
#include "shell/logic/texts.h"

#include "store/statistics.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

using enum Language;

struct Lookup
{
    const char* original;
    Language language;
    const char* shown;
};

class Translations : public DataTest
{
protected:
    // Both tables are emptied, so the lists and counts at the end of a test hold just what it
    // inserted or collected itself.
    Translations()
    {
        store->remove(captions, Predicate());
        store->remove(messages, Predicate());
    }

    QStringList stored(const Table& table, const Column<QString>& key) const
    {
        std::vector<QString> keys = store->values(from(table), key);
        // Sorted here by character code and not by the database, whose sort order may differ
        // between the engines; a text with a leading blank thus comes first.
        std::ranges::sort(keys);
        return {keys.begin(), keys.end()};
    }

    Texts texts;
};
ON_BOTH_ENGINES(Translations);

TEST_P(Translations, ACaptionIsFoundByItsTrimmedTextInAnyCaseAndShortOnesAreLeftAlone)
{
    store->insert(captions, {{captions.caption_o, "Objektliste"}, {captions.caption_e, "Objects"}});
    store->insert(captions, {{captions.caption_o, "Kontenübersicht"},
                             {captions.caption_d, "Konten"},
                             {captions.caption_f, "Comptes"}});
    texts.attach(store.get());

    // A language without a text of its own falls back to the German caption, and where that is
    // empty too, to the original as first stored. Unknown captions come back trimmed.
    const Lookup cases[] = {
        {" OBJEKTLISTE ", German, "Objektliste"}, // as first stored
        {"objektliste", English, "Objects"},
        {"Objektliste", Italian, "Objektliste"},
        {"Objektliste", Spanish, "Objektliste"},
        {"Kontenübersicht", French, "Comptes"},
        {"KONTENÜBERSICHT", Spanish, "Konten"}, // no column of its own: the German one
        {" Nr.", English, "Nr."},
        {"Haus", English, "Haus"},
        {" Neue Maske ", English, "Neue Maske"},
    };
    for (const auto& [original, language, shown] : cases)
        EXPECT_EQ(texts.caption(original, language), shown) << original << int(language);

    texts.storeNewTexts();
    // " Nr." has three characters once trimmed and is left out, "Haus" has four and is stored. The
    // blanks around "Neue Maske" are kept in the table although they were not shown.
    EXPECT_EQ(stored(captions, captions.caption_o),
              QStringList({" Neue Maske ", "Haus", "Kontenübersicht", "Objektliste"}))
        << "up to three characters are never stored, the others as they were passed";
}

TEST_P(Translations, AMessageIsKeyedByItsFirstFiftyCharacters)
{
    // The text has 53 characters, and its first 50 end with the blank after "der". The two
    // messages built from it below differ only after that point and share one row.
    const QString opening = "Die Buchung kann nicht gespeichert werden, da der Fin";
    ASSERT_GT(opening.size(), 50);
    store->insert(messages, {{messages.msg_k, opening.left(50)}, {messages.msg_e, "No booking."}});
    store->insert(messages, {{messages.msg_k, "Gespeichert!"}, {messages.msg_d, "Gesichert!"}});
    texts.attach(store.get());

    // Without a German text the whole message is returned and not just its key. A part between two
    // # signs is repeated where ## stands. A blank message gives a fixed error text instead.
    const std::tuple<QString, Language, QString> cases[] = {
        {opening + "anzierungsplan fehlt.", English, "No booking."},
        {opening + "anzierungsplan gesperrt ist.", English, "No booking."},
        {opening + "anzierungsplan fehlt.", German, opening + "anzierungsplan fehlt."},
        {"Gespeichert!", German, "Gesichert!"},
        {"Gespeichert!", Spanish, "Gespeichert!"},
        {"Datei #plan.pdf# fehlt: ##", English, "Datei #plan.pdf# fehlt: plan.pdf"},
        {" Ende ", German, " Ende "},
        {"  ", German, "Fehler: GetMsg, keine Angabe von MSG_Kurz!!"},
    };
    for (const auto& [original, language, shown] : cases)
        EXPECT_EQ(texts.message(original, language), shown)
            << qPrintable(original) << int(language);

    texts.storeNewTexts();
    // Here the keys are stored trimmed, unlike captions: " Ende " becomes "Ende". The blank
    // message adds no row.
    EXPECT_EQ(stored(messages, messages.msg_k),
              QStringList({"Datei #plan.pdf# fehlt: ##", opening.left(50).trimmed(), "Ende",
                           "Gespeichert!"}));
}

TEST_P(Translations, AreReadOnceAndTakeUpWhatAnotherWorkstationTranslated)
{
    store->insert(captions, {{captions.caption_o, "Projektverwaltung"}});
    texts.attach(store.get());

    // Counted after attach, so its reading of the tables is not included; the 300 lookups that
    // follow, 100 of them new captions, may not send a single statement.
    const qint64 before = statistics().statements;
    for (int control = 0; control < 100; ++control) {
        texts.caption("Projektverwaltung", English);
        texts.caption(QString("Spalte %1").arg(control), English);
        texts.message("Programmende?", English);
    }
    EXPECT_EQ(statistics().statements, before) << "no control reads the tables";

    // A second connection plays the other workstation. Its change stays unseen until refresh.
    connect()->update(captions, captions.caption_o == "Projektverwaltung",
                      {{captions.caption_e, "Projects"}});
    EXPECT_EQ(texts.caption("Projektverwaltung", English), "Projektverwaltung");
    texts.refresh();
    EXPECT_EQ(texts.caption("Projektverwaltung", English), "Projects");

    texts.storeNewTexts();
    // One row inserted above and the hundred "Spalte" captions, which were collected before
    // refresh and must survive it. The message was asked for a hundred times and is stored once.
    EXPECT_EQ(store->count(captions), 101);
    EXPECT_EQ(store->count(messages), 1);
}

} // namespace
} // namespace fondara
