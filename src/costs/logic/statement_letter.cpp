/*
 * Turns a statement into the placeholder texts and the two tables of its letter and has them
 * written to a new .docx file. The figures come from the stored head, but the sections, positions
 * and recipients from the rows handed in, so the two agree only if the head was stored from the
 * same work. The sign of one balance, fi - ta + te - en, picks the wording, the rows of the first
 * table and the lines left out. writeStatementLetter checks folder and template before it builds
 * the content, so those refusals come before a letter is written.
 */
#include "costs/logic/statement_letter.h"

#include "accounts/tables/account.h"
#include "base/clock.h"
#include "base/german.h"
#include "base/mask.h"
#include "costs/logic/statement_opening.h"
#include "costs/logic/statement_template.h"
#include "costs/tables/statements.h"
#include "desktop/files.h"
#include "objects/tables/object_views.h"
#include "shell/tables/clerks.h"

#include <QDir>
#include <QFileInfo>

namespace fondara {

using db::kf, db::kfbalst, db::kfverteiler, db::projfpp;

namespace {

constexpr Mask letterMask = "999,999,999.99";

/// The positions of one action, summed by group account in the order of their account texts.
std::vector<std::pair<int, Money>> byGroupAccount(const std::vector<Row>& positions,
                                                  const QString& code)
{
    std::vector<Row> chosen;
    for (const Row& position : positions) {
        if (position[projfpp.aktion] == code)
            chosen.push_back(position);
    }
    // Sorting comes before summing because a group takes its place in the result at its first
    // position. Sorted positions of groups 4, 7 and 4 with 100, 50 and 25 give (4, 125), (7, 50).
    sortByAccount(chosen);
    std::vector<std::pair<int, Money>> sums;
    for (const Row& position : chosen) {
        const int group = position[projfpp.fmag_id];
        // A linear search in a vector rather than a map, which would order the sums by group
        // number and lose the order by account.
        auto found = std::ranges::find(sums, group, &std::pair<int, Money>::first);
        if (found == sums.end())
            sums.emplace_back(group, position[projfpp.nf]);
        else
            found->second += position[projfpp.nf];
    }
    return sums;
}

QString groupTitle(Store& store, int groupId)
{
    return store.value(from(db::fmag).where(db::fmag.lfdnr == groupId), db::fmag.titel).trimmed();
}

} // namespace

// Pads on the left to the 14 characters of the mask's sample: "1.234,50" gets six blanks before
// the sign is added. A longer text is not cut, since rightJustified does not truncate by default.
QString letterAmount(Money amount)
{
    return letterMask.format(amount).rightJustified(letterMask.sample().size()) + " €";
}

LetterContent statementLetter(Store& store, const LetterInput& input)
{
    // A statement, object or clerk that is not found is replaced by an empty row, so the letter is
    // still built, with the empty row's values in the places concerned.
    const Row head = store.find(kf, input.kfId).value_or(Row(kf));
    const Row object = projectObject(store, head[kf.proj_id]).value_or(Row(db::objektev));
    const Row clerk = store.find(db::sachbear, head[kf.sb_id]).value_or(Row(db::sachbear));

    QStringList measures;
    for (const Row& section : input.sections) {
        if (section[kfbalst.marker])
            measures << section[kfbalst.titel].trimmed();
    }
    const Money fi = head[kf.fi];
    const Money ta = head[kf.ta];
    const Money en = head[kf.en];
    const Money te = head[kf.te];
    // The two differences shown in the letter add up to this one. With fi 1000, ta 1200, te 1100
    // and en 1000 there are 200 of Mehrausgaben and 100 of Mehreinnahmen, which leaves -100, a
    // Fehlbetrag. Where en equals fi, as positioniereKf stores it for a draft, the balance comes
    // down to te - ta.
    const Money saldo = fi - ta + te - en;
    // The texts are given in the order negative, positive, zero. As the word carries the sign, the
    // amounts beside it are printed without one.
    const auto byValue = [](Money value, const char* below, const char* above, const char* even) {
        return QString(value.isNegative() ? below : value.isPositive() ? above : even);
    };
    const QString balanced = "Die Massnahme schließt in Einnahmen und Ausgaben ausgeglichen ab.";
    const QString firstName = clerk[db::sachbear.cvorname].trimmed();

    LetterContent letter;
    letter.placeholders = {
        {"!kopftext!", head[kf.info].trimmed()},
        {"!adresse!", head[kf.anschrift].trimmed()},
        {"!dekanat!", head[kf.dekanat]
                          ? "über das evangelische Dekanat " + object[db::objektev.ebene3].trimmed()
                          : " "},
        {"!telefon!", head[kf.durchwahl].trimmed()},
        {"!fax!", head[kf.fax].trimmed()},
        {"!email!", head[kf.email].trimmed()},
        {"!akz!", object[db::objekte.az].trimmed()},
        {"!datum!", german::format(head[kf.festgestelltAm])},
        {"!ort!", object[db::objekte.wopla].trimmed()},
        {"!objekt!", object[db::objektev.objart].trimmed()},
        {"!massnahme!", measures.join(", ")},
        {"!bezug1!", "Finanzierungsübersicht vom " + german::format(head[kf.uebersichtVom])},
        {"!bezug2!", "Unsere Genehmigung vom " + head[kf.cgendatum]},
        {"!fi!", letterAmount(fi)},
        {"!ta!", letterAmount(ta)},
        {"!cSumme1!", byValue(fi - ta, "Mehrausgaben", "Minderausgaben", "Mehr-/Minderausgaben")},
        {"!nSumme1!", letterAmount((fi - ta).abs())},
        {"!en!", letterAmount(en)},
        {"!te!", letterAmount(te)},
        {"!cSumme2!",
         byValue(te - en, "Mindereinnahmen", "Mehreinnahmen", "Mehr-/Mindereinnahmen")},
        {"!nSumme2!", letterAmount((te - en).abs())},
        {"!cSumme3!", saldo.isZero() ? balanced : " "},
        {"!cSumme4!", byValue(saldo, "Fehlbetrag:", "Überschuss:", " ")},
        {"!nSumme3!", letterAmount(saldo.abs())},
        {"!cText1!", byValue(saldo, "Deckung des Fehlbetrages:", "Verwendung des Überschuss:",
                             "Die Massnahme schließt in Einnahmen und Ausgaben ausgeglichen ab. ")},
        {"!cText2!", (firstName.isEmpty() ? QString() : firstName + " ")
                         + clerk[db::sachbear.bezeich_sb].trimmed()},
        {"!cText3!", "Verteiler: "},
        {"!cText4!",
         head[kf.wv] ? german::format(head[kf.wiedervorlageAm]) + " - " + head[kf.cwvtext] : "ZDA"},
    };

    // Stays without rows when the statement is balanced. Corrections with the code FK appear in
    // neither of the two cases below.
    LetterTable uses{.number = 3};
    if (saldo.isNegative()) {
        for (const auto& [group, amount] :
             byGroupAccount(input.positions, aktion::nachfinanzierung))
            uses.rows.push_back({groupTitle(store, group), letterAmount(amount.abs())});
    } else if (saldo.isPositive()) {
        // What stays with the parish is one sum over all groups, and its row is written even if
        // that sum is zero. These amounts and the repayments are negative in `nf`, hence the
        // abs().
        Money remaining;
        for (const Row& position : input.positions) {
            if (position[projfpp.aktion] == aktion::verbleib)
                remaining += position[projfpp.nf];
        }
        uses.rows.push_back({"Verbleibt der Kirchengemeinde", letterAmount(remaining.abs())});
        for (const auto& [group, amount] : byGroupAccount(input.positions, aktion::rueckzahlung))
            uses.rows.push_back({"sind unter Angabe der Haushaltsstelle an "
                                     + groupTitle(store, group) + " zurückzuzahlen",
                                 letterAmount(amount.abs())});
    }
    LetterTable copies{.number = 5};
    // Sorted as a copy because the input is const; recipients with the same position keep the
    // order they came in.
    std::vector<Row> distribution = input.distribution;
    std::ranges::stable_sort(distribution, {},
                             [](const Row& row) { return row[kfverteiler.position]; });
    for (const Row& row : distribution) {
        // A marked recipient without text is passed over too, so it neither leaves a blank row nor
        // keeps the heading for copies in the letter.
        if (row[kfverteiler.marker] && !row[kfverteiler.info].trimmed().isEmpty())
            copies.rows.push_back({row[kfverteiler.info].trimmed()});
    }
    letter.tables = {uses, copies};
    // A line with nothing to say in this letter goes: a balanced measure has no balance of its
    // own to show and says so once, and a letter that nobody receives a copy of has no heading
    // for them.
    if (saldo.isZero())
        letter.leftOut << "!cSumme4!"
                       << "!cText1!";
    if (copies.rows.empty())
        letter.leftOut << "!cText3!";
    return letter;
}

Result<QString> writeStatementLetter(Store& store, const LetterInput& input,
                                     const QString& reportFolder, const QString& localFolder)
{
    const QString documents = QDir(localFolder).filePath("WordDocumente");
    if (!desktop::createFolder(documents))
        return refuse("Verzeichnis konnte nicht erstellt werden!!");
    // Checked ahead of writeLetter so that a missing template gets its own message instead of the
    // general one for a failed letter.
    const QString templateFile =
        QDir(QDir(reportFolder).filePath("WordVorlagen")).filePath(statementTemplateName);
    if (!QFileInfo(templateFile).isFile())
        return refuse("Die Vorlagendatei ist nicht vorhanden!!");

    // The time goes down to the second, so two letters of one statement within the same second
    // would share a name. The loop below then tries the stem with _2, _3 and so on until no such
    // file exists, and an earlier letter is not overwritten.
    const QString stem =
        QString("KF_%1_%2").arg(input.kfId).arg(Clock::now().toString("yyyyMMdd_HHmmss"));
    QString target = QDir(documents).filePath(stem + ".docx");
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = QDir(documents).filePath(QString("%1_%2.docx").arg(stem).arg(number));
    if (const Outcome written = writeLetter(templateFile, target, statementLetter(store, input));
        !written)
        return refuse("Fehler beim Erstellen des Wordobjektes!!\n" + written.message());
    return target;
}

} // namespace fondara
