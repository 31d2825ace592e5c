/*
 * Makes up names, addresses and phone numbers from fixed word lists. The functions that take a
 * number draw nothing and give the same name for the same number, whatever was called before.
 * Those that take the dice depend on the draws made so far.
 */
#include "example/names.h"

#include <QStringList>

namespace fondara::example {

namespace {

// The number must not be negative, since the remainder would then be a negative index, and the
// list must not be empty.
QString cycle(const QStringList& names, int number)
{
    return names[number % names.size()];
}

} // namespace

QString villageName(int number)
{
    // 31 and 12 share no divisor, so that the pairs repeat only after 372 numbers.
    static const QStringList heads =
        QString("Ahorn Birken Ähren Erlen Falken Grünen Hasel Hohen Kirsch Linden Mühlen Öl Rosen "
                "Sonnen Tannen Ulmen Wiesen Weiden Amsel Buchen Dornen Eschen Finken Ginster "
                "Holler Klee Lerchen Moos Nessel Quell Schlehen")
            .split(u' ');
    static const QStringList tails =
        QString("brück rode feld hain stedt tal weiler born hausen grund wald furt").split(u' ');
    static const QStringList fronts{"", "Ober-", "Nieder-", "Groß "};
    // The front changes only once all pairs are used up: 0 gives Ahornbrück, 31 gives Ahornborn
    // and 372 gives Ober-Ahornbrück. With four fronts the names start again at 1488.
    const int pairs = int(heads.size() * tails.size());
    return cycle(fronts, number / pairs) + cycle(heads, number) + cycle(tails, number);
}

QString deaneryName(int number)
{
    static const QStringList lands{"Auenland",    "Eichengau",  "Lauterhöhe", "Mühlengrund",
                                   "Seenplatte",  "Überwasser", "Heidemark",  "Steinachtal",
                                   "Wolkenstein", "Tiefenau"};
    static const QStringList parts{"", " Nord", " Ost", " Süd", " West"};
    // The ten lands pass once without an addition and then once for each direction, so 13 gives
    // "Mühlengrund Nord" and 50 starts again with Auenland.
    return cycle(lands, number) + cycle(parts, number / int(lands.size()));
}

QString provostshipName(int number)
{
    return cycle({"Bergland", "Flusstal", "Nordmark", "Oberland", "Südheide", "Waldgau"}, number);
}

QString surname(int number)
{
    static const QStringList names =
        QString("Albers Brückner Dorfmann Eichhorn Feldkamp Grünewald Hartwig Imhoff Jäger Kessler "
                "Lindqvist Möbius Nordhoff Östermann Pfeil Quandt Rehbein Steinbach Thalheim "
                "Uhlig Vogelsang Wendland Zeisig")
            .split(u' ');
    // There are 23 surnames and 11 first names, which share no divisor, so one number used for
    // both repeats a full name only after 253.
    return cycle(names, number);
}

QString firstName(int number)
{
    static const QStringList names =
        QString("Anke Martin Birgit Jonas Claudia Tobias Heike Ulrich Katrin Stefan Miriam")
            .split(u' ');
    return cycle(names, number);
}

QString streetAndNumber(Dice& dice)
{
    static const QStringList streets{
        "Kirchplatz",  "Kirchgasse", "Hauptstraße", "Am Pfarrgarten", "Schulstraße",
        "Lindenallee", "Mühlweg",    "Am Anger",    "Brunnenstraße",  "Marktstraße"};
    // Drawn in a statement of its own, because C++ does not fix the order in which the operands of
    // a sum are evaluated, and the same seed has to give the same address.
    const QString street = dice.pick(streets);
    return street + u' ' + QString::number(dice.between(1, 48));
}

QString patron(Dice& dice)
{
    static const QStringList patrons{"St. Marien",     "St. Martin",  "St. Nikolai", "St. Georg",
                                     "St. Johannes",   "St. Michael", "St. Andreas", "St. Jakobi",
                                     "St. Katharinen", "St. Petri"};
    return dice.pick(patrons);
}

QString phoneNumber(Dice& dice)
{
    return "01234 " + QString::number(dice.between(20'000, 98'999));
}

QString mailAddress(const QString& name)
{
    QString plain = name.toLower();
    plain.replace("ä", "ae").replace("ö", "oe").replace("ü", "ue").replace("ß", "ss");
    return plain.replace(u' ', u'.') + "@example.org";
}

} // namespace fondara::example
