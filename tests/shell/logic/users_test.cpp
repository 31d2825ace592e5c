/*
 * Tests what belongs to a user of the program: password and its expiry, the state carried from one
 * log in to the next, rights, reminders, conversion factors and themes. Most tests change rows in
 * the shared data and then call the function on the workstation app, whose public fields and
 * collected message boxes show the result. Several depend on the order of calls, since initSysUser
 * and destroySysUser load and save the user's state.
 */
#include "support/site_test.h"

#include "archive/tables/distribution.h"
#include "base/clock.h"
#include "shell/logic/password.h"
#include "shell/logic/settings.h"
#include "shell/logic/themes.h"
#include "shell/logic/users.h"
#include "shell/tables/users.h"

namespace fondara {
namespace {

using namespace db;

class Users : public SiteTest
{
protected:
    // Appends the name to the values given. A user added with none of his own has no password,
    // which the first test relies on.
    int addUser(Assignments values)
    {
        values.push_back({sysuser.name, "Meier"});
        return data.insert(sysuser, values);
    }

    std::unique_ptr<QuietWorkstation> app = started("anna");
    Store& data = app->data();
};
ON_BOTH_ENGINES(Users);

TEST_P(Users, OnlyTheRightPasswordOfAnOpenAccountCounts)
{
    EXPECT_TRUE(checkPassword(data, 1, " GEHEIM "));
    EXPECT_FALSE(checkPassword(data, 1, "gemein"));
    // An empty entry does not open an account without a password, and the right password does not
    // open a blocked one.
    EXPECT_FALSE(checkPassword(data, addUser({}), ""));
    EXPECT_FALSE(checkPassword(data, addUser({{sysuser.pw, "x"}, {sysuser.gesperrt, true}}), "x"));

    const int old = addUser({{sysuser.pw, "alt"}});
    // The first successful check of a plain password replaces it by its hash. The row is read anew
    // to see that, and the third check proves that the hash still accepts the same password.
    EXPECT_TRUE(checkPassword(data, old, "ALT"));
    EXPECT_TRUE(password::isHash((*data.find(sysuser, old))[sysuser.pw]));
    EXPECT_TRUE(checkPassword(data, old, "alt"));

    // A new password is cut to eight characters, so "01234567" opens the account afterwards. A
    // blank one is refused.
    ASSERT_TRUE(changePassword(data, old, "0123456789"));
    EXPECT_TRUE(checkPassword(data, old, "01234567"));
    EXPECT_FALSE(changePassword(data, old, " "));
}

TEST_P(Users, APasswordExpiresAfter180Days)
{
    // The fixture's clock stands at 15 June 2026, and 180 days later is 12 December.
    EXPECT_EQ((*data.find(sysuser, 1))[sysuser.pwende], QDate(2026, 12, 12));
    int renewals = 0;
    // On the 11th the password still counts, on the 12th the renewal is asked for. The callback
    // changes nothing here, and the log in succeeds all the same.
    for (const int day : {11, 12}) {
        Clock::set(QDateTime(QDate(2026, 12, day), QTime(8, 0)));
        EXPECT_TRUE(initSysUser(*app, 1, [&] { ++renewals; }));
    }
    EXPECT_EQ(renewals, 1);
    EXPECT_EQ(app->boxes, QStringList{"Ihr Passwort muss erneuert werden!"});
}

TEST_P(Users, TheNextLogInGoesOnWhereTheLastLogOffStopped)
{
    const int meier = addUser({{sysuser.ulevel_id, 2}, {sysuser.sprach_id, 2}});
    ASSERT_TRUE(initSysUser(*app, meier));
    // Nothing has been saved for him yet, so no year is chosen and the lower limit is the current
    // one.
    EXPECT_EQ(std::tuple(app->pnAktJahr, app->nJahrMin), std::tuple(0, 2026));
    // These three fields are set by hand, as if he had worked; the log off has to save them.
    app->nProjektId = 12;
    app->pnAktJahr = 2021;
    app->plFontBold = true;
    ASSERT_TRUE(destroySysUser(*app));
    EXPECT_EQ((*data.find(sysuser, meier))[sysuser.defaults],
              "Objekt:0;Projekt:12;Jahr:2021;Level:2;Sprache:2;Whrg:1;");
    EXPECT_EQ(getApUser(*app), meier);

    app->plFontBold = false;
    // Another user logs in between, and the font flag is reset, so what comes back for meier has
    // to be read from storage and cannot be left over in app.
    ASSERT_TRUE(initSysUser(*app, 1));
    ASSERT_TRUE(initSysUser(*app, meier));
    // The saved year 2021 becomes both limits. The bold font is not part of the defaults text
    // above, so it is kept elsewhere.
    EXPECT_EQ(std::tuple(app->nProjektId, app->nJahrMin, app->nJahrMax, app->plFontBold),
              std::tuple(12, 2021, 2021, true));
    EXPECT_TRUE(app->getUserRight(Right::ProjectManagement));
    EXPECT_FALSE(app->getUserRight(Right::Options));

    // Copied twice on purpose: the second run may not double the names.
    copyUserTable(data);
    copyUserTable(data);
    EXPECT_EQ(data.values(from(sysusers).orderBy({sysusers.lfdnr}), sysusers.name),
              std::vector<QString>({"System", "Meier"}));
}

TEST_P(Users, LevelZeroHasNoRightsAndTheSystemUserIsRepaired)
{
    // Level 0 leaves only Right::None, even to the system user. chkDefaUser then gives him back
    // his rights and the default mark.
    data.update(sysuser, 1, {{sysuser.ulevel_id, 0}, {sysuser.default_, false}});
    ASSERT_TRUE(posSysUser(*app));
    EXPECT_FALSE(app->getUserRight(Right::Save));
    EXPECT_TRUE(app->getUserRight(Right::None));

    chkDefaUser(*app);
    EXPECT_TRUE(app->getUserRight(Right::Save));
    EXPECT_TRUE((*data.find(sysuser, 1))[sysuser.default_]);
}

TEST_P(Users, ALevelOrBlockingChangedElsewhereCountsAtTheNextCommand)
{
    const int meier = addUser({{sysuser.ulevel_id, 2}});
    ASSERT_TRUE(initSysUser(*app, meier));
    ASSERT_TRUE(app->getUserRight(Right::ProjectManagement));
    // A level with a single right, so that gaining Print and losing ProjectManagement can be told
    // apart.
    const int printing = data.insert(level, {{level.titel, "Drucken"}});
    data.insert(user_level,
                {{user_level.level_id, printing}, {user_level.rechte_id, Right::Print}});

    // Another workstation's changes, each followed by a new command of his.
    data.update(sysuser, meier, {{sysuser.ulevel_id, printing}});
    // Stands for the start of a new command: the next question about a right has to go by the
    // changed row, and nUserLevel follows it.
    app->forgetRights();
    EXPECT_FALSE(app->getUserRight(Right::ProjectManagement));
    EXPECT_TRUE(app->getUserRight(Right::Print));
    EXPECT_EQ(app->nUserLevel, printing);
    data.update(sysuser, meier, {{sysuser.gesperrt, true}});
    // Blocking takes away every right asked for except None, though the level in his row is
    // unchanged.
    app->forgetRights();
    EXPECT_FALSE(app->getUserRight(Right::Print));
    EXPECT_TRUE(app->getUserRight(Right::None));
    data.update(sysuser, meier, {{sysuser.gesperrt, false}, {sysuser.ulevel_id, 2}});
    app->forgetRights();
    EXPECT_TRUE(app->getUserRight(Right::ProjectManagement));
}

TEST_P(Users, AreRemindedOnlyOfSlipsThatWaitForThem)
{
    const auto& v = dm_verteiler;
    const QDateTime now = Clock::now();
    // None of these three may raise the reminder: the first has not arrived, the second is for
    // another user, the third is already accepted. The single box at the end shows that the first
    // check stayed silent.
    data.insert(v, {{v.empf_id, 1}});
    data.insert(v, {{v.empf_id, 2}, {v.eingang, now}});
    data.insert(v, {{v.empf_id, 1}, {v.eingang, now}, {v.angenommen, now}});
    verteilerCheck(*app);
    data.insert(v, {{v.empf_id, 1}, {v.eingang, now}});
    verteilerCheck(*app);
    EXPECT_EQ(app->boxes, QStringList{"Bitte überprüfen Sie Ihren Posteingang!"});
}

TEST_P(Users, FactorsOfZeroCountAsOne)
{
    for (const auto& [year, factor] :
         {std::pair{2020, 2_dec}, {2021, 1.02_dec}, {2022, 0_dec}, {2023, 1.03_dec}})
        data.insert(preisfaktor, {{preisfaktor.jahr, year}, {preisfaktor.faktor, factor}});
    // Multiplies the factors from the year asked for onwards: 1.02 for 2021, 1 in place of the 0
    // for 2022, and 1.03 for 2023 give 1.0506. The 2 for 2020 is left out.
    EXPECT_EQ(getKFaktor(data, 2021), 1.0506_dec);

    // A conversion factor of 0 is replaced by 1 as well, but here the user is told to check it.
    data.update(waehrung, 1, {{waehrung.ufaktor, 0_dec}});
    getUFaktor(*app);
    EXPECT_EQ(app->nUFaktor, 1_dec);
    EXPECT_EQ(app->boxes, QStringList{"Bitte Umrechnungsfaktoren überprüfen!"});
}

TEST_P(Users, AnUnknownAliasBecomesAThemeWithoutAnArchive)
{
    const AppThema statement = getAPPThema(*app, ThemaFor::Archive, "kfv");
    EXPECT_EQ(statement.caption, "Kostenfeststellung");
    EXPECT_EQ(statement.dmcode, DistributionTheme::FinalCostStatement);
    // Without a caption in the chosen language the alias itself is shown.
    app->nSprachCode = Language::French;
    EXPECT_EQ(getAPPThema(*app, ThemaFor::Archive, "kfv").caption, "kfv");

    // The unknown alias is added silently when asked for by the distribution. The archive then
    // finds the same theme in any case of letters, but reports that it has no archive.
    const int added = getAPPThema(*app, ThemaFor::Distribution, "neuv").id;
    EXPECT_EQ(app->boxes, QStringList());
    EXPECT_EQ(getAPPThema(*app, ThemaFor::Archive, "NEUV").id, added);
    EXPECT_EQ(app->boxes, QStringList{"Keine Archivverwaltung zu diesem Thema vorgesehen!"});
}

} // namespace
} // namespace fondara
