/*
 * Makes actions on a record exclusive between workstations through a lock in the data store, with
 * a row in `semaphore` that notes the holder. The lock alone decides; the row is information and
 * is never consulted before taking. `setSemaphore` brings the action into one form first, so that
 * taking and releasing arrive at the same lock name.
 */
#include "shell/logic/semaphores.h"

#include "base/clock.h"
#include "shell/tables/protocols.h"

namespace fondara {

namespace {

using db::semaphore;

QString lockName(const QString& aktion, int id)
{
    return QString("semaphore %1 %2").arg(aktion).arg(id);
}

bool take(App& app, const QString& aktion, int id)
{
    Store& store = app.data();
    const Lock lock = store.tryLock(lockName(aktion, id));
    if (!lock)
        return false;
    const Assignments holder{{semaphore.apnr, app.nApId},
                             {semaphore.aktion, aktion},
                             {semaphore.sperrid, id},
                             {semaphore.timestamp, Clock::now()}};
    store.transaction([&] {
        if (!store.update(semaphore, semaphore.aktion == aktion && semaphore.sperrid == id, holder))
            store.insert(semaphore, holder);
    });
    // Keeping the lock in the map makes it outlive this function. If writing the row throws, this
    // line is not reached and no semaphore is noted as held.
    app.semaphoreLocks[lockName(aktion, id)] = lock;
    return true;
}

bool release(App& app, const QString& aktion, int id)
{
    // The lock goes at the end of this function, even when the row cannot be written.
    const auto held = app.semaphoreLocks.extract(lockName(aktion, id));
    // The row is blanked, not deleted, and only where this workstation is the holder, so another's
    // entry stays untouched.
    const int rows = app.data().update(
        semaphore,
        semaphore.apnr == app.nApId && semaphore.aktion == aktion && semaphore.sperrid == id,
        {{semaphore.apnr, 0}, {semaphore.aktion, ""}, {semaphore.sperrid, 0}});
    return rows > 0 || !held.empty();
}

} // namespace

bool setSemaphore(App& app, bool lock, const QString& aktion, int id)
{
    // " projekt " and "PROJEKT" become the same action. Cutting to the column's width keeps the
    // lock name equal to what the row can store.
    const QString stored = cutText(aktion.trimmed().toUpper(), semaphore.aktion.width());
    return lock ? take(app, stored, id) : release(app, stored, id);
}

void initSemaphore(App& app)
{
    // Only the rows go; locks held in `semaphoreLocks` are not touched.
    app.data().remove(semaphore, Predicate());
}

} // namespace fondara
