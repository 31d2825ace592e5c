#include "shell/logic/users.h"

#include "archive/tables/distribution.h"
#include "base/clock.h"
#include "shell/logic/password.h"
#include "shell/logic/settings.h"
#include "shell/logic/table_copy.h"
#include "shell/logic/workstations.h"
#include "shell/tables/users.h"

namespace fondara {

namespace {

using namespace db;

QDate nextExpiry()
{
    constexpr int validDays = 180;
    return Clock::today().addDays(validDays);
}

void takeOver(App& app, const Row& user)
{
    const QString defaults = user[sysuser.defaults];
    app.nUserID = user.key();
    app.nObjId = getDefault(defaults, "Objekt:").toInt();
    app.nProjektId = getDefault(defaults, "Projekt:").toInt();
    app.pnAktJahr = getDefault(defaults, "Jahr:").toInt();
    app.nJahrMin = app.nJahrMax = app.pnAktJahr > 0 ? app.pnAktJahr : Clock::today().year();
    app.nSbId = user[sysuser.sb_id];
    app.nUserLevel = user[sysuser.ulevel_id];
    app.nSprachCode = Language(user[sysuser.sprach_id]);
    app.nWhgID = user[sysuser.whg_id];
    app.cUserKurz = user[sysuser.kz].trimmed();
    app.cUserLang = user[sysuser.name].trimmed();
    app.forgetRights();
}

QString defaultsOf(const App& app)
{
    return QString("Objekt:%1;Projekt:%2;Jahr:%3;Level:%4;Sprache:%5;Whrg:%6;")
        .arg(app.nObjId)
        .arg(app.nProjektId)
        .arg(app.pnAktJahr)
        .arg(app.nUserLevel)
        .arg(int(app.nSprachCode))
        .arg(app.nWhgID);
}

/// What logging in and off keeps in the user's row is no change that a user made.
bool keepInUserRow(Store& data, int userId, const Assignments& values)
{
    const Store::Unrecorded housekeeping(data);
    return data.update(sysuser, userId, values) > 0;
}

} // namespace

bool checkPassword(Store& data, int userId, const QString& typed)
{
    const std::optional<Row> user = data.find(sysuser, userId);
    if (!user || (*user)[sysuser.gesperrt] || (*user)[sysuser.pw].trimmed().isEmpty()
        || !password::matches(typed, (*user)[sysuser.pw]))
        return false;
    if (!password::isHash((*user)[sysuser.pw]))
        keepInUserRow(data, userId, {{sysuser.pw, password::hash(typed)}});
    return true;
}

Outcome changePassword(Store& data, int userId, const QString& newPassword)
{
    if (newPassword.trimmed().isEmpty())
        return refuse("Bitte geben Sie ein neues Kennwort ein!");
    if (!data.update(sysuser, userId,
                     {{sysuser.pw, password::hash(newPassword)}, {sysuser.pwende, nextExpiry()}}))
        return conflict("UserID wurde nicht gefunden!!");
    return {};
}

bool initSysUser(App& app, int userId, const std::function<void()>& renewPassword)
{
    const std::optional<Row> user = app.data().find(sysuser, userId);
    if (!user) {
        app.msgBox(
            "Für den angemeldeten Benutzer konnte keine Initialisierung durchgeführt werden!");
        return false;
    }
    takeOver(app, *user);

    const QDate expiry = (*user)[sysuser.pwende];
    if (!expiry.isValid()) {
        keepInUserRow(app.data(), userId, {{sysuser.pwende, nextExpiry()}});
    } else if (expiry <= Clock::today()) {
        app.msgBox("Ihr Passwort muss erneuert werden!");
        if (renewPassword)
            renewPassword();
    }
    getUFaktor(app);
    anAbmeldung(app, true);
    getFontBold(app);
    return true;
}

bool destroySysUser(App& app)
{
    if (app.nUserID <= 0)
        return true;
    const bool isKept =
        keepInUserRow(app.data(), app.nUserID,
                      {{sysuser.defaults, defaultsOf(app)}, {sysuser.lasttag, app.cLastSysTag}});
    anAbmeldung(app, false);
    if (isKept)
        setApUser(app);
    return isKept;
}

bool posSysUser(App& app)
{
    Cursor& users = app.reopenView(sysuserv);
    if (!users.locateKey(app.nUserID))
        return false;
    app.nUserLevel = users[sysuser.ulevel_id];
    getUFaktor(app);
    return true;
}

void chkDefaUser(App& app)
{
    app.data().update(sysuser,
                      sysuser.lfdnr == systemUserId
                          && (!sysuser.default_ || sysuser.ulevel_id != systemLevelId),
                      {{sysuser.default_, true}, {sysuser.ulevel_id, systemLevelId}});
    Cursor* selected = app.workspace().selected();
    posSysUser(app);
    app.workspace().select(selected);
}

QString getDefault(const QString& defaults, const QString& word)
{
    const qsizetype place = defaults.indexOf(word);
    const qsizetype start = place + word.size();
    const qsizetype end = place < 0 ? -1 : defaults.indexOf(u';', start);
    return end < 0 ? QString() : defaults.mid(start, end - start).trimmed();
}

QString getStartupAction(App& app)
{
    return app.data().value(
        from(user_level)
            .where(user_level.level_id == app.nUserLevel && user_level.startup_action != ""),
        maximum(user_level.startup_action));
}

bool getREStatus(Store& data, int levelId, Right right)
{
    return data.any(user_level, user_level.level_id == levelId && user_level.rechte_id == right);
}

void getUFaktor(App& app)
{
    if (app.nWhgID == 0)
        app.nWhgID = 1;
    const std::optional<Row> currency = app.data().find(waehrung, app.nWhgID);
    app.nUFaktor = currency ? (*currency)[waehrung.ufaktor] : 1_dec;
    if (!app.nUFaktor.isPositive()) {
        app.nUFaktor = 1_dec;
        app.msgBox("Bitte Umrechnungsfaktoren überprüfen!");
    }
}

Decimal getKFaktor(Store& data, int startYear)
{
    Decimal product = 1_dec;
    for (const Row& row :
         data.rows(preisfaktor, preisfaktor.jahr >= startYear && preisfaktor.faktor > 0_dec))
        product = product.timesRounded(row[preisfaktor.faktor]);
    return product.isPositive() ? product : 1_dec;
}

void verteilerCheck(App& app)
{
    try {
        if (app.data().any(dm_verteiler, dm_verteiler.empf_id == app.nSbId
                                             && dm_verteiler.eingang != QDateTime()
                                             && dm_verteiler.angenommen == QDateTime()))
            app.msgBox("Bitte überprüfen Sie Ihren Posteingang!");
    } catch (const StoreError&) {
        // A reminder is not worth a failed start.
    }
}

void copyUserTable(Store& data)
{
    copyTable(data, sysuser, sysusers);
}

} // namespace fondara
