/*
 * Checks German text order, upper case and the reading of dates as clerks type them. The date test
 * fixes the clock, because a missing year is filled in from the current one.
 */
#include "base/clock.h"
#include "base/german.h"
#include "support/engines.h"

#include <QScopeGuard>

namespace fondara {
namespace {

TEST(German, ComparisonAndSortKeysGiveDictionaryOrder)
{
    // Case and umlaut dots do not decide: "Äbtissin" falls between "abtei" and "Acker". ß counts
    // as ss, so "Maße" comes before "Mast".
    const QStringList ordered{"", "1", "abtei", "Äbtissin", "Acker", "Maße", "Mast", "Öl", "Zaun"};
    for (qsizetype i = 1; i < ordered.size(); ++i) {
        SCOPED_TRACE(ordered[i].toStdString());
        EXPECT_LT(german::compare(ordered[i - 1], ordered[i]), 0);
        EXPECT_LT(german::sortKey(ordered[i - 1]).compare(german::sortKey(ordered[i])), 0);
    }
    EXPECT_EQ(german::upper("Größe"), "GRÖßE");
}

TEST(German, DatesAreReadInTheirShortFormsToo)
{
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // Resets the clock however the test ends, so that no later test runs in 2026 by accident.
    const auto restart = qScopeGuard([] { Clock::set({}); });
    // With the clock in 2026, 75 is read as 2075 but 76 as 1976. Blanks between the dots count as
    // an empty date, not as an error.
    const std::vector<std::pair<const char*, const char*>> accepted{
        {"29.02.2024", "29.02.2024"}, {" 1.2.26", "01.02.2026"},  {"24121648", "24.12.1648"},
        {"241275", "24.12.2075"},     {"24.12.76", "24.12.1976"}, {"24.12.", "24.12.2026"},
        {"  .  .    ", ""},
    };
    for (const auto& [text, shown] : accepted)
        EXPECT_EQ(german::format(german::parseDate(text).value()), shown);
    for (const char* text : {"29.02.2026", "1.13.26", "1.2.202", "2026-06-15", "2412", "heute"})
        EXPECT_FALSE(german::parseDate(text)) << text;

    EXPECT_EQ(german::format(german::parseDateTime("1.2.26  8:30").value()), "01.02.2026 08:30:00");
    // Hour 24 is refused, and so is a time without its date.
    EXPECT_FALSE(german::parseDateTime("1.2.26 24:00"));
    EXPECT_FALSE(german::parseDateTime("8:30"));
}

} // namespace
} // namespace fondara
