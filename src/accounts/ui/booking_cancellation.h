#pragma once

namespace fondara {

class App;
class Cursor;

/// The delete command on the current row of a cursor on `bpktoprofilv`: it cancels a valid booking
/// and deletes a cancelled one, with all that was booked with it. It refuses the bookings of a
/// plan, checks the right and asks. True when it did so; the cursor then shows the result.
bool cancelOrDeleteBooking(App& app, Cursor& log);

} // namespace fondara
